// Setting a channel's (or a blend target's) animation: its directory entry,
// its block from the cache, and its first pose.
#include "motion.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the set: the channel and the keep switch, kept across the load.
constexpr uint32_t set_frame_size = 0x20;
constexpr uint32_t set_channel = 0x18;
constexpr uint32_t set_keep = 0x1C;

constexpr uint32_t block_granule = 16;
// The length word of an open file's record.
constexpr uint32_t file_length = 0x1C;
constexpr uint64_t plain_value_bytes = 4;
constexpr uint64_t delta_value_bytes = 1;

uint32_t entry_of(uint8_t* rdram, uint32_t anim) { return word(rdram, anim_directory) + anim_entry::size * anim; }

uint32_t entry_word(uint8_t* rdram, uint32_t anim, uint32_t field) {
    return word(rdram, entry_of(rdram, anim) + field);
}

// The animation's bytes: up to the next animation's data, or to the end of
// the file for the last number.
uint32_t data_size(uint8_t* rdram, uint32_t anim) {
    const uint32_t offset = entry_word(rdram, anim, anim_entry::offset);
    if (anim + 1 < anim_count)
        return entry_word(rdram, anim + 1, anim_entry::offset) - offset;
    const uint32_t file = word(rdram, anim_file);
    const uint32_t length = file == 0 ? 0 : word(rdram, file + file_length);
    return length - offset;
}

// An animation the directory can name whose frames fit the block it loads
// into: its root track, its base pose and every further frame. Anything
// else would have the channel read outside its block.
bool animation_usable(uint8_t* rdram, uint32_t anim) {
    if (word(rdram, anim_directory) == 0 || anim >= anim_count)
        return false;
    const int32_t joints = as_signed(entry_word(rdram, anim, anim_entry::joint_count));
    const int32_t frame_total = as_signed(entry_word(rdram, anim, anim_entry::frame_count));
    if (joints < 0 || frame_total < 0)
        return false;
    // An animation without frames still has its base pose and one root.
    const uint64_t frames = static_cast<uint64_t>(std::max(frame_total, 1));
    const bool delta = (entry_word(rdram, anim, anim_entry::flags) & anim_entry::delta) != 0;
    const uint64_t pose_values = values_per_joint * static_cast<uint64_t>(joints);
    const uint64_t extent = root_entry_size * frames + plain_value_bytes * pose_values +
                            (frames - 1) * pose_values * (delta ? delta_value_bytes : plain_value_bytes);
    const uint32_t block = (data_size(rdram, anim) + block_granule - 1) & ~(block_granule - 1);
    return extent <= block;
}

} // namespace

// a0 player (not used), a1 channel or blend target, a2 keep, a3 animation;
// v0 = 0. With keep 0 the channel restarts: frame -1, no wait. A number the
// directory does not hold, or an animation whose frames do not fit its
// block, is bad script data and stops the thread for good, as the sequencer
// does with its own bad data.
extern "C" void func_8027E11C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027E11C, 0x8027E11C) {
        if (!animation_usable(rdram, low(ctx->r7))) {
            QUARN_BLOCK(halt, halt_for_good);
        }
        {
            const uint32_t channel = low(ctx->r5);
            const uint32_t keep = low(ctx->r6);
            const uint32_t anim = low(ctx->r7);
            channel_word(rdram, channel, motion_channel::anim_header) = entry_of(rdram, anim);
            channel_word(rdram, channel, motion_channel::anim_id) = anim;
            const uint32_t position = entry_word(rdram, anim, anim_entry::offset) + anim_data_start;
            const uint32_t size = data_size(rdram, anim);
            release_block(rdram, channel);
            channel_word(rdram, channel, motion_channel::pose) = 0;
            open_frame(ctx, set_frame_size);
            frame_word(rdram, ctx, set_channel) = channel;
            frame_word(rdram, ctx, set_keep) = keep;
            set_arguments(ctx, channel + motion_channel::anim_data, anim, position, size);
        }
        QUARN_CALL(load, func_8027DDC4);
        const uint32_t channel = frame_word(rdram, ctx, set_channel);
        const uint32_t frames = static_cast<uint32_t>(frame_count(rdram, channel));
        const uint32_t joints = static_cast<uint32_t>(joint_count(rdram, channel));
        const uint32_t base = channel_word(rdram, channel, motion_channel::anim_data) + root_entry_size * frames;
        channel_word(rdram, channel, motion_channel::base_pose) = base;
        channel_word(rdram, channel, motion_channel::frame_data) = base + quaternion_size * joints;
        if (frame_word(rdram, ctx, set_keep) == 0) {
            channel_word(rdram, channel, motion_channel::frame) = 0xFFFFFFFF;
            channel_word(rdram, channel, motion_channel::wait) = 0;
        }
        if (is_delta(rdram, channel)) {
            const uint32_t values = channel_word(rdram, channel, motion_channel::work_pose);
            channel_word(rdram, channel, motion_channel::pose) = values;
            copy_words(rdram, values, base, values_per_joint * pose_joints(rdram, channel));
        } else {
            channel_word(rdram, channel, motion_channel::pose) = base;
        }
        close_frame(ctx, set_frame_size);
        set_result(ctx, 0);
    }
}
