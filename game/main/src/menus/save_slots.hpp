// The save slots of the game's pak file: four for the tournament, four for
// the season, each mode's header, and the screen's list of them.
#pragma once

#include <cstdint>

namespace main_segment::save_slots {

inline constexpr uint32_t slot_count = 4;
inline constexpr uint32_t tournament_slot_size = 0x238;
inline constexpr uint32_t season_slot_size = 0x774;
inline constexpr uint32_t header_size = 8;

// Play modes as the game mode's rule record gives them.
inline constexpr uint32_t tournament_mode = 2;
inline constexpr uint32_t season_mode = 3;

// A season slot: the player's team (0xFF when empty) and the week.
inline constexpr uint32_t season_team = 0;
inline constexpr uint32_t season_week = 1;
inline constexpr uint8_t empty_season = 0xFF;

// The x of each listed slot's line, for the cursor.
inline constexpr uint32_t line_x = 0x802E94D8;

} // namespace main_segment::save_slots
