// The season's words that the menus read: whether a season is in progress,
// and the live season's team and week, with the team table they index.
#pragma once

#include <cstdint>

namespace main_segment::season {

inline constexpr uint32_t state = 0x8028BFD0; // 2 while a season is in progress
inline constexpr uint32_t in_progress = 2;
inline constexpr uint32_t team = 0x802EF6F0;
inline constexpr uint32_t week = 0x802EF6F1;

// The team table of the game's data: records of 100 bytes, each with the
// team's city and name.
inline constexpr uint32_t teams = 0x80720000;
inline constexpr uint32_t team_size = 100;
inline constexpr uint32_t team_count = 32;
inline constexpr uint32_t team_city = 0x30;
inline constexpr uint32_t team_name = 0x10;

inline uint32_t team_record(uint32_t index) { return teams + team_size * index; }

} // namespace main_segment::season
