/*
 * Turns animations into big-endian bytes and places them either in a file image or in console RAM.
 * lay_out is the step both share: it fills the directory and joins the output of bytes(), so
 * animation_file and plant_animations agree on the offsets. Those offsets count the directory but
 * not the header word. numbered_animation and delta_animation supply contents whose values a test
 * can predict.
 */
#include "animation_data.hpp"

#include <divederirid/context.hpp>

#include <bit>

namespace motion_test {

namespace {

constexpr uint32_t directory_entries = 272;
constexpr uint32_t entry_size = 16;
constexpr uint32_t directory_size = directory_entries * entry_size;
constexpr uint32_t cache = 0x802E04D0;
constexpr uint32_t slot_size = 20;

// Shifts of 24, 16, 8 and 0 put the high byte first whatever the host's byte order: 0x01020304
// goes out as 01 02 03 04.
void put_word(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Overwrites four bytes in place, so the vector must already reach at + 4.
void put_word_at(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void put_float(std::vector<uint8_t>& out, float value) { put_word(out, std::bit_cast<uint32_t>(value)); }

} // namespace

std::vector<uint8_t> Animation::bytes() const {
    std::vector<uint8_t> out;
    for (const Vector3& entry : root)
        for (float value : entry)
            put_float(out, value);
    // A delta animation writes one pose as floats and takes its later frames from deltas. The
    // order is root track, poses, deltas; delta_animation() gives 36 + 32 + 16 = 84 bytes.
    const size_t whole_poses = delta ? 1 : poses.size();
    for (size_t frame = 0; frame < whole_poses; ++frame)
        for (const Quaternion& q : poses[frame])
            for (float value : q)
                put_float(out, value);
    for (const std::vector<uint8_t>& frame : deltas)
        out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

// Frame 2, joint 1 gives about (0.12, -0.01, 0.47, 0.82). The values tell frames and joints apart
// and are not scaled to unit length.
Quaternion numbered_quaternion(uint32_t frame, uint32_t joint) {
    const auto k = static_cast<float>(frame);
    const auto j = static_cast<float>(joint);
    return {0.01f * k + 0.1f * j, 0.02f * k - 0.05f * j, 0.5f - 0.03f * j, 0.8f + 0.01f * k};
}

Animation numbered_animation(uint32_t frames, uint32_t joints, float step) {
    Animation animation;
    for (uint32_t k = 0; k < frames; ++k) {
        const auto value = static_cast<float>(k) * step;
        animation.root.push_back({value, 0.5f * value, -value});
        Pose pose;
        for (uint32_t j = 0; j < joints; ++j)
            pose.push_back(numbered_quaternion(k, j));
        animation.poses.push_back(pose);
    }
    return animation;
}

Animation delta_animation() {
    Animation animation = numbered_animation(3, 2);
    // The root track keeps its three entries, so frames() still answers 3 while a single whole
    // pose is left for joints() to count.
    animation.poses.resize(1);
    animation.delta = true;
    animation.deltas = {{0x81, 0x7F, 0x80, 0x90, 0x70, 0x80, 0x80, 0x82},
                        {0x80, 0xC0, 0x40, 0x81, 0x80, 0x80, 0x84, 0x80}};
    return animation;
}

AnimationFile lay_out(const std::map<uint32_t, Animation>& animations) {
    AnimationFile file;
    file.directory.assign(directory_size, 0);
    uint32_t offset = directory_size;
    for (uint32_t n = 0; n < directory_entries; ++n) {
        const size_t entry = static_cast<size_t>(n) * entry_size;
        // Written before the lookup, so a number without an animation also gets an offset, with
        // zero frames and joints. The first offset is 272 * 16 = 4352, just past the directory.
        put_word_at(file.directory, entry + 8, offset);
        const auto found = animations.find(n);
        if (found == animations.end())
            continue;
        const Animation& animation = found->second;
        put_word_at(file.directory, entry, animation.frames());
        put_word_at(file.directory, entry + 4, animation.joints());
        put_word_at(file.directory, entry + 12, animation.delta ? 1 : 0);
        file.offsets[n] = offset;
        const std::vector<uint8_t> data = animation.bytes();
        file.data.insert(file.data.end(), data.begin(), data.end());
        offset += static_cast<uint32_t>(data.size());
    }
    return file;
}

std::vector<uint8_t> animation_file(uint32_t header, const std::map<uint32_t, Animation>& animations) {
    const AnimationFile layout = lay_out(animations);
    std::vector<uint8_t> file;
    put_word(file, header);
    file.insert(file.end(), layout.directory.begin(), layout.directory.end());
    file.insert(file.end(), layout.data.begin(), layout.data.end());
    return file;
}

void plant_animations(uint8_t* rdram, const std::map<uint32_t, Animation>& animations) {
    using dideve::memory::byte;
    using dideve::memory::word;
    const AnimationFile layout = lay_out(animations);
    for (uint32_t i = 0; i < directory_size; ++i)
        byte(rdram, planted_directory + i) = layout.directory[i];
    word(rdram, 0x802E9500) = planted_directory;
    uint32_t index = 0;
    for (const auto& [number, animation] : animations) {
        const std::vector<uint8_t> data = animation.bytes();
        // The index counts animations in map order, not by their number. Data longer than 0x1000
        // bytes would run into the next block.
        const uint32_t block = planted_block(index);
        for (uint32_t i = 0; i < data.size(); ++i)
            byte(rdram, block + i) = data[i];
        const uint32_t slot = cache + slot_size * index;
        word(rdram, slot + 0x00) = number;
        word(rdram, slot + 0x04) = block;
        // Adds the header word, which the offsets leave out, to get a file position.
        word(rdram, slot + 0x08) = layout.offsets.at(number) + 4;
        word(rdram, slot + 0x0C) = 0;
        // Rounds the size up to a multiple of 16: 84 bytes become 96.
        word(rdram, slot + 0x10) = (static_cast<uint32_t>(data.size()) + 15) & ~15u;
        ++index;
    }
}

} // namespace motion_test
