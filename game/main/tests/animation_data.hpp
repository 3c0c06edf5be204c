// Animations for the motion tests, laid out as the game's animation file
// has them: a root track, a base pose and further frames, whole (plain) or
// as one byte per value (delta). They go into a synthetic ROM's animation
// file, or straight into console RAM with their directory and a cache slot
// that holds each one, idle, as if it had been loaded before.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace motion_test {

using Vector3 = std::array<float, 3>;
using Quaternion = std::array<float, 4>; // x, y, z, w
using Pose = std::vector<Quaternion>;

struct Animation {
    std::vector<Vector3> root; // one entry per frame
    std::vector<Pose> poses;   // plain: every frame; delta: the base pose only
    bool delta = false;
    std::vector<std::vector<uint8_t>> deltas; // delta: frames 1 on, 4 bytes per joint

    uint32_t frames() const { return static_cast<uint32_t>(root.size()); }
    uint32_t joints() const { return static_cast<uint32_t>(poses.front().size()); }
    // The animation's data, big-endian as the file holds it.
    std::vector<uint8_t> bytes() const;
};

// A plain animation whose values say where they are: root k = (k, 0.5 k,
// -k) x step, joint j of frame k a distinct quaternion.
Animation numbered_animation(uint32_t frames, uint32_t joints, float step = 1.0f);

// A delta animation of 3 frames and 2 joints: the numbered first pose, then
// two frames of delta bytes.
Animation delta_animation();

// The quaternion that numbered_animation gives joint j of frame k.
Quaternion numbered_quaternion(uint32_t frame, uint32_t joint);

// The directory (272 entries) and the data of `animations` as the file lays
// them out after its header word: offsets count from after the header word,
// so animation n's data starts at file position offset + 4.
struct AnimationFile {
    std::vector<uint8_t> directory;
    std::vector<uint8_t> data;
    std::map<uint32_t, uint32_t> offsets; // animation number -> directory offset
};
AnimationFile lay_out(const std::map<uint32_t, Animation>& animations);
// The whole file: header word, directory, data.
std::vector<uint8_t> animation_file(uint32_t header, const std::map<uint32_t, Animation>& animations);

// Console RAM for the motion tests without a file: the directory at
// `directory`, each animation's data in a block of its own from `blocks` on
// (one 0x1000 apart), and cache slot i holding the i-th animation idle.
inline constexpr uint32_t planted_directory = 0x80620000;
inline constexpr uint32_t planted_blocks = 0x80630000;
inline constexpr uint32_t planted_block_spacing = 0x1000;
void plant_animations(uint8_t* rdram, const std::map<uint32_t, Animation>& animations);
// The block planted for the i-th animation (in number order).
inline uint32_t planted_block(uint32_t index) { return planted_blocks + planted_block_spacing * index; }

} // namespace motion_test
