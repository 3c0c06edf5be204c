// The AI record's zone: its box across (z) and along (x) the field and the
// moving target inside it, shared by the defence scripts that set the box
// and the zone coverage that steers through it.
#pragma once

#include <cstdint>

namespace ovl_a::zone {

inline constexpr uint32_t refresh = 0x28;
inline constexpr uint32_t z_min = 0x74;
inline constexpr uint32_t z_max = 0x78;
inline constexpr uint32_t x_min = 0x7C;
inline constexpr uint32_t x_max = 0x80;
inline constexpr uint32_t target_x = 0x84;
inline constexpr uint32_t target_z = 0x88;
inline constexpr uint32_t step_x = 0x8C;
inline constexpr uint32_t step_z = 0x90;
inline constexpr uint32_t flag_zone = 0x1000000;

} // namespace ovl_a::zone
