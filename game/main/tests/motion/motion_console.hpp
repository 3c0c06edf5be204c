// Crafted console RAM for the motion sequencer: the figures' console (sine
// table and table trigonometry) with a command table that gives every
// handler a command byte, the delta values, timed playback's least fraction,
// the intercept command's parallel-path limit, a frame step of 2, and
// player records whose channels own their pose buffers. Scripts are built
// byte by byte at known addresses.
#pragma once

#include "animation_data.hpp"
#include "figure_console.hpp"

#include <main_segment/names.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace motion_test {

// The tests' command table (ROM data in the game): byte 0x80 + k names
// entry k. Entry 0 is also byte 0x00; entries from 0x2C on are undefined.
namespace command {
inline constexpr uint8_t set_keep = 0x80;
inline constexpr uint8_t nothing = 0x81;
inline constexpr uint8_t halt = 0x82;
inline constexpr uint8_t flags = 0x83;
inline constexpr uint8_t jump = 0x84;
inline constexpr uint8_t jump_if_zero_result = 0x85;
inline constexpr uint8_t jump_unless_zero_result = 0x86;
inline constexpr uint8_t jump_on_flags = 0x87;
inline constexpr uint8_t jump_if_listed = 0x88;
inline constexpr uint8_t jump_unless_listed = 0x89;
inline constexpr uint8_t call_until_one = 0x8A;
inline constexpr uint8_t tested_call = 0x8B;
inline constexpr uint8_t tested_call_jump_nonzero = 0x8C;
inline constexpr uint8_t tested_call_jump_zero = 0x8D;
inline constexpr uint8_t set_restart = 0x8E;
inline constexpr uint8_t advance = 0x8F;
inline constexpr uint8_t play_rest = 0x90;
inline constexpr uint8_t play_to = 0x91;
inline constexpr uint8_t random_wait = 0x92;
inline constexpr uint8_t wait_ground = 0x93;
inline constexpr uint8_t wait_landing = 0x94;
inline constexpr uint8_t state = 0x95;
inline constexpr uint8_t set_player_flags = 0x96;
inline constexpr uint8_t clear_player_flags = 0x97;
inline constexpr uint8_t blend_defaults = 0x98;
inline constexpr uint8_t cue = 0x99;
inline constexpr uint8_t blend = 0x9A;
inline constexpr uint8_t timed = 0x9B;
inline constexpr uint8_t timed_rest = 0x9C;
inline constexpr uint8_t stop = 0x9D;
inline constexpr uint8_t stop_horizontal = 0x9E;
inline constexpr uint8_t vertical = 0x9F;
inline constexpr uint8_t own_velocity = 0xA0;
inline constexpr uint8_t reference_velocity = 0xA1;
inline constexpr uint8_t command_float = 0xA2;
inline constexpr uint8_t turn = 0xA3;
inline constexpr uint8_t contact = 0xA4;
inline constexpr uint8_t no_contact = 0xA5;
inline constexpr uint8_t play_words = 0xA6;
inline constexpr uint8_t rumble = 0xA7;
inline constexpr uint8_t pick = 0xA8;
inline constexpr uint8_t leap = 0xA9;
inline constexpr uint8_t meet = 0xAA;
inline constexpr uint8_t run = 0xAB;
inline constexpr uint8_t undefined = 0xF0;
} // namespace command

// Console RAM the tests use.
inline constexpr uint32_t command_table = 0x802AA544;
inline constexpr uint32_t delta_table = 0x802AA140;
inline constexpr uint32_t least_fraction = 0x802AD030;
inline constexpr uint32_t parallel_limit = 0x802AD150;
inline constexpr double least_fraction_value = 0.01;
inline constexpr uint32_t scripts = 0x806B0000;
inline constexpr uint32_t pose_buffers = 0x806A0000;
inline constexpr uint32_t pose_buffer_size = 240;

// Player records and their channels.
inline constexpr uint32_t player_at(uint32_t index) { return 0x802D1590 + 0xB98 * index; }
inline constexpr uint32_t channel_a(uint32_t player) { return player + 0x4C; }
inline constexpr uint32_t channel_b(uint32_t player) { return player + 0xA0; }
inline constexpr uint32_t target_of(uint32_t channel) { return channel + 0xA8; }

// Channel fields and flag bits as the game names them.
namespace field = main_segment::motion_channel;
namespace flag = main_segment::seq_flag;

// Player record fields.
namespace player_field {
inline constexpr uint32_t x = 0x00;
inline constexpr uint32_t y = 0x04;
inline constexpr uint32_t z = 0x08;
inline constexpr uint32_t vx = 0x0C;
inline constexpr uint32_t vy = 0x10;
inline constexpr uint32_t vz = 0x14;
inline constexpr uint32_t command_float = 0x18;
inline constexpr uint32_t applied_x = 0x24;
inline constexpr uint32_t applied_y = 0x28;
inline constexpr uint32_t applied_z = 0x2C;
inline constexpr uint32_t scale = 0x30;
inline constexpr uint32_t facing = 0x34;
inline constexpr uint32_t heading = 0x38;
inline constexpr uint32_t state = 0x19C;
inline constexpr uint32_t flags = 0x1A4;
inline constexpr uint32_t ref_player = 0x1A8;
inline constexpr uint32_t joint_positions = 0x768;
inline constexpr uint32_t index = 0xB14;
inline constexpr uint32_t partner = 0xB5C;
inline constexpr uint32_t target_index = 0xB64;
} // namespace player_field

// The delta value of a byte: (b - 128) / 64.
float delta_value(uint8_t b);

// A motion script built byte by byte at a console address; multi-byte
// operands big-endian.
class Script {
public:
    explicit Script(uint32_t address) : address_(address) {}
    Script& step(uint8_t hold) { return u8(hold); }
    Script& op(uint8_t command) { return u8(command); }
    Script& u8(uint8_t value);
    Script& s8(int8_t value) { return u8(static_cast<uint8_t>(value)); }
    Script& u16(uint16_t value);
    Script& u32(uint32_t value);
    Script& f32(float value);
    uint32_t address() const { return address_; }
    // The console address of the next byte.
    uint32_t here() const { return address_ + static_cast<uint32_t>(bytes_.size()); }
    void plant(uint8_t* rdram) const;

private:
    uint32_t address_;
    std::vector<uint8_t> bytes_;
};

class MotionConsole : public figure_test::FigureConsole {
public:
    explicit MotionConsole(std::vector<dideve_func_t*> test_functions = {});
    // Animations in console RAM, each cached and idle.
    void plant(const std::map<uint32_t, Animation>& animations) { plant_animations(rdram(), animations); }
    // Four players with pose buffers for their channels and targets, scale 1.
    static constexpr uint32_t prepared_players = 4;

    uint32_t channel_word(uint32_t channel, uint32_t offset) { return word(channel + offset); }
    int32_t channel_int(uint32_t channel, uint32_t offset) { return static_cast<int32_t>(word(channel + offset)); }
    // The pose a channel shows now, joint by joint.
    Pose shown_pose(uint32_t channel, uint32_t joints);
    Pose pose_at(uint32_t address, uint32_t joints);
    // The cache slot's users of the i-th planted animation.
    int32_t users(uint32_t index) { return static_cast<int32_t>(word(0x802E04D0 + 20 * index + 0x0C)); }
};

} // namespace motion_test
