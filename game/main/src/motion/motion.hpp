// What the motion sequencer, its commands, pose blending and the animation
// cache share: script operands, the geometry of a channel's animation (its
// frames, poses, delta values and root track) and the root step that turns
// the root track into movement.
#pragma once

#include "../main_code.hpp"

#include <cstdint>

namespace main_segment::motion {

inline constexpr uint32_t quaternion_size = 16;
inline constexpr uint32_t values_per_joint = 4;
inline constexpr uint32_t root_entry_size = 12;
// Offsets of x, y and z in the player's three-float fields.
inline constexpr uint32_t axis_x = 0;
inline constexpr uint32_t axis_y = 4;
inline constexpr uint32_t axis_z = 8;
// The player's position and velocity, axis by axis.
inline constexpr uint32_t pos_x = player::position + axis_x;
inline constexpr uint32_t pos_y = player::position + axis_y;
inline constexpr uint32_t pos_z = player::position + axis_z;
inline constexpr uint32_t vel_x = player::velocity + axis_x;
inline constexpr uint32_t vel_y = player::velocity + axis_y;
inline constexpr uint32_t vel_z = player::velocity + axis_z;
// Gravity of the landing and leap arithmetic: y + vy t - 0.04 t^2.
inline constexpr float fall_rate = 0.04f;

// The file heap, the boot segment's second heap: directories, header
// buffers and cached animations come from it.
inline uint32_t file_heap(uint8_t* rdram) { return word(rdram, boot::arena_b_heap); }

inline uint32_t target_of(uint32_t channel) { return channel + motion_channel::blend_target; }

inline uint32_t& channel_word(uint8_t* rdram, uint32_t channel, uint32_t field) { return word(rdram, channel + field); }
inline int32_t channel_int(uint8_t* rdram, uint32_t channel, uint32_t field) {
    return as_signed(word(rdram, channel + field));
}
inline bool has_flags(uint8_t* rdram, uint32_t channel, uint32_t mask) {
    return (word(rdram, channel + motion_channel::seq_flags) & mask) != 0;
}
inline void set_flags(uint8_t* rdram, uint32_t channel, uint32_t mask) {
    word(rdram, channel + motion_channel::seq_flags) |= mask;
}
inline void clear_flags(uint8_t* rdram, uint32_t channel, uint32_t mask) {
    word(rdram, channel + motion_channel::seq_flags) &= ~mask;
}
inline bool tied(uint8_t* rdram, uint32_t channel) {
    return has_flags(rdram, channel, seq_flag::leads | seq_flag::follows);
}

// Script operands: bytes at the cursor, multi-byte values big-endian.
// Each read moves the cursor past what it read.
int32_t read_signed_byte(uint8_t* rdram, uint32_t channel);
uint32_t read_byte(uint8_t* rdram, uint32_t channel);
uint32_t read_half(uint8_t* rdram, uint32_t channel);
uint32_t read_word(uint8_t* rdram, uint32_t channel);
float read_float_operand(uint8_t* rdram, uint32_t channel);

// The command runs again on the channel's next run: the cursor goes back
// onto its command byte, one byte before its first operand.
void repeat_command(uint8_t* rdram, uint32_t channel, uint32_t first_operand);

// Scripts, jump targets and lists lie in console RAM; a script that leads
// elsewhere is bad data.
bool in_console_ram(uint32_t address);
// The first word at or after `list` whose bit 31 is set, or 0 when console
// RAM ends first.
uint32_t list_end(uint8_t* rdram, uint32_t list);

// The cache slot that holds the channel's block loses a user and the
// channel its block; a block in no slot stays.
void release_block(uint8_t* rdram, uint32_t channel);

// The channel's animation, from its directory entry.
int32_t frame_count(uint8_t* rdram, uint32_t channel);
int32_t joint_count(uint8_t* rdram, uint32_t channel);
bool is_delta(uint8_t* rdram, uint32_t channel);
// The joints a pose of the channel's animation holds in the owner's pose
// buffers, which have room for a player's joints and no more.
uint32_t pose_joints(uint8_t* rdram, uint32_t channel);
// Where the stored pose of a frame of a plain animation lies: frame 0 is
// the base pose. Frames are taken within the animation.
uint32_t frame_pose(uint8_t* rdram, uint32_t channel, int32_t frame);
// The values of a delta animation's `frame` (1 or later): destination value
// k = source value k + delta_table[byte k of the frame], last value first.
void add_frame_deltas(uint8_t* rdram, uint32_t channel, int32_t frame, uint32_t source, uint32_t destination);
// Brings the running values in work_pose from frame `from` forward to frame
// `to`, one frame at a time.
void bring_deltas_forward(uint8_t* rdram, uint32_t channel, int32_t from, int32_t to);
// Copies `count` words.
void copy_words(uint8_t* rdram, uint32_t destination, uint32_t source, uint32_t count);

struct Root {
    float x, y, z;
};
// The root track entry of a frame, taken within the animation; a channel
// without an animation has its root at the origin.
Root root_entry(uint8_t* rdram, uint32_t channel, int32_t frame);
inline Root scaled(Root root, float scale) { return {scale * root.x, scale * root.y, scale * root.z}; }

// The game's table sine and cosine of an angle (1024 units per turn).
float angle_sine(uint8_t* rdram, dideve_context* ctx, int32_t angle);
float angle_cosine(uint8_t* rdram, dideve_context* ctx, int32_t angle);

// The root step after a frame was shown, by the channel's flags: `root` is
// the scaled root the player now stands on, `height_reference` the scaled
// height that a pending height correction measures against.
void root_step(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t channel, Root root,
               float height_reference);

// Ticks as logic frames: ticks / frame_step, trapping on a zero step as the
// console's division does.
int32_t logic_frames(uint8_t* rdram, int32_t ticks, uint32_t trap_address);

// The later root t of height + vertical_velocity t - 0.04 t^2 = 0: the
// ticks until a player at that height and speed is back on the ground.
float later_root(float height, float vertical_velocity);
// The ticks until the player lands, rounded up from 0.1 and at least 1, as
// timed playback counts them.
int32_t landing_ticks(uint8_t* rdram, uint32_t player);

inline float player_float(uint8_t* rdram, uint32_t player, uint32_t field) { return read_float(rdram, player + field); }
inline void set_player_float(uint8_t* rdram, uint32_t player, uint32_t field, float value) {
    write_float(rdram, player + field, value);
}

} // namespace main_segment::motion
