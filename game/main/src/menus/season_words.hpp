// What the menus read of the season beside the running season's words of
// the names header: the value of the state word while a season is in
// progress, and the layout of the team table those words index.
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace main_segment::season {

inline constexpr uint32_t in_progress = 2;

// The team table of the game's data: records of 100 bytes, each with the
// team's city and name.
inline constexpr uint32_t team_size = 100;
inline constexpr uint32_t team_count = 32;
inline constexpr uint32_t team_city = 0x30;
inline constexpr uint32_t team_name = 0x10;

inline uint32_t team_record(uint32_t index) { return team_records + team_size * index; }

} // namespace main_segment::season
