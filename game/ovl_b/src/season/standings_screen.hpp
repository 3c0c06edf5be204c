// What the division standings screen and its column headers share: the
// overlay's format for labels, names and headers, and their text owner.
#pragma once

#include <cstdint>

#include <ovl_b/season_names.hpp>

namespace ovl_b::standings_screen {

inline constexpr uint32_t text_owner = 0x600;
inline constexpr uint32_t place_size = 12; // x, y, z floats

} // namespace ovl_b::standings_screen
