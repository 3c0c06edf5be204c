// The running season as the flow keeps it: one block of console memory with
// the player's team and the current week first, and the word that says a
// season was created or loaded.
#pragma once

#include <cstdint>

namespace main_segment::season_block {

inline constexpr uint32_t size = 0x774;
inline constexpr uint32_t team = 0x000;
inline constexpr uint32_t week = 0x001;
inline constexpr uint32_t blank = 0xFF;

inline constexpr uint32_t state_running = 2;

} // namespace main_segment::season_block
