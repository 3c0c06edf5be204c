// The match camera's record: its setting, its angles and distance, the eye
// and look-at points, and the view basis other routines read.
#pragma once

#include <main_segment/names.hpp>

#include <bit>
#include <cstdint>

namespace ovl_a {

inline constexpr uint32_t camera = main_segment::picked_record;
namespace camera_field {
inline constexpr uint32_t goal_yaw = 0x6C;
inline constexpr uint32_t goal_pitch = 0x70;
inline constexpr uint32_t yaw = 0x74;
inline constexpr uint32_t pitch = 0x78;
inline constexpr uint32_t distance = 0x7C;
inline constexpr uint32_t eye = 0x80;
inline constexpr uint32_t target = 0x8C;
inline constexpr uint32_t up_point = 0x98;
inline constexpr uint32_t basis = 0xD4; // rows side, up, forward of four floats
inline constexpr uint32_t sin_yaw = 0x104;
inline constexpr uint32_t cos_yaw = 0x108;
inline constexpr uint32_t sin_pitch = 0x10C;
inline constexpr uint32_t cos_pitch = 0x110;
} // namespace camera_field

inline constexpr float full_turn_radians = std::bit_cast<float>(0x40C90FDBu);
// 89 degrees either way.
inline constexpr float pitch_limit = std::bit_cast<float>(0x3FC6D3F2u);

} // namespace ovl_a
