// The season's words that the menus read: whether a season is in progress,
// and the live season's season_team and season_week, with the season_team table they index.
#pragma once

#include <cstdint>

namespace main_segment::season {

inline constexpr uint32_t in_progress = 2;

// The season_team table of the game's data: records of 100 bytes, each with the
// season_team's city and name.
inline constexpr uint32_t team_size = 100;
inline constexpr uint32_t team_count = 32;
inline constexpr uint32_t team_city = 0x30;
inline constexpr uint32_t team_name = 0x10;

inline uint32_t team_record(uint32_t index) { return team_records + team_size * index; }

} // namespace main_segment::season
