// The frames of a channel's animation: counts from its directory entry,
// stored poses of plain animations, the running values of delta
// animations and the root track. Frame numbers are kept within the
// animation and pose writes within the owner's buffers, so bad script data
// can neither read outside the animation's block nor write past a pose.
#include "motion.hpp"

#include <algorithm>

namespace main_segment::motion {

namespace {

uint32_t header(uint8_t* rdram, uint32_t channel) { return channel_word(rdram, channel, motion_channel::anim_header); }

int32_t within_animation(uint8_t* rdram, uint32_t channel, int32_t frame) {
    const int32_t last = frame_count(rdram, channel) - 1;
    return std::clamp(frame, 0, std::max(last, 0));
}

} // namespace

// A channel that never had an animation has no frames.
int32_t frame_count(uint8_t* rdram, uint32_t channel) {
    const uint32_t entry = header(rdram, channel);
    return entry == 0 ? 0 : as_signed(word(rdram, entry + anim_entry::frame_count));
}

int32_t joint_count(uint8_t* rdram, uint32_t channel) {
    const uint32_t entry = header(rdram, channel);
    return entry == 0 ? 0 : as_signed(word(rdram, entry + anim_entry::joint_count));
}

bool is_delta(uint8_t* rdram, uint32_t channel) {
    const uint32_t entry = header(rdram, channel);
    return entry != 0 && (word(rdram, entry + anim_entry::flags) & anim_entry::delta) != 0;
}

uint32_t pose_joints(uint8_t* rdram, uint32_t channel) {
    return static_cast<uint32_t>(std::clamp(joint_count(rdram, channel), 0, static_cast<int32_t>(player::joint_count)));
}

uint32_t frame_pose(uint8_t* rdram, uint32_t channel, int32_t frame) {
    const uint32_t pose_size = quaternion_size * static_cast<uint32_t>(joint_count(rdram, channel));
    const auto index = static_cast<uint32_t>(within_animation(rdram, channel, frame));
    return channel_word(rdram, channel, motion_channel::frame_data) + pose_size * index - pose_size;
}

void add_frame_deltas(uint8_t* rdram, uint32_t channel, int32_t frame, uint32_t source, uint32_t destination) {
    if (frame < 1 || frame >= frame_count(rdram, channel))
        return;
    const uint32_t frame_bytes = values_per_joint * static_cast<uint32_t>(joint_count(rdram, channel));
    const uint32_t bytes =
        channel_word(rdram, channel, motion_channel::frame_data) + frame_bytes * static_cast<uint32_t>(frame - 1);
    for (uint32_t k = values_per_joint * pose_joints(rdram, channel); k-- > 0;) {
        const float delta = read_float(rdram, delta_table + 4 * byte(rdram, bytes + k));
        write_float(rdram, destination + 4 * k, read_float(rdram, source + 4 * k) + delta);
    }
}

void bring_deltas_forward(uint8_t* rdram, uint32_t channel, int32_t from, int32_t to) {
    const uint32_t values = channel_word(rdram, channel, motion_channel::work_pose);
    for (int32_t frame = from + 1; frame <= to; ++frame)
        add_frame_deltas(rdram, channel, frame, values, values);
}

void copy_words(uint8_t* rdram, uint32_t destination, uint32_t source, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        word(rdram, destination + 4 * i) = word(rdram, source + 4 * i);
}

Root root_entry(uint8_t* rdram, uint32_t channel, int32_t frame) {
    const uint32_t track = channel_word(rdram, channel, motion_channel::anim_data);
    if (track == 0)
        return {0.0f, 0.0f, 0.0f};
    const uint32_t entry = track + root_entry_size * static_cast<uint32_t>(within_animation(rdram, channel, frame));
    return {read_float(rdram, entry), read_float(rdram, entry + 4), read_float(rdram, entry + 8)};
}

} // namespace main_segment::motion
