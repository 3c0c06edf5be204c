// Crafted console RAM for the matchup learning and the computer's play
// choice: two teams' play lists, the play record tables they index, each
// slot's statistics record and the learning tables.
#pragma once

#include <ovl_a/play_call_names.hpp>

#include <cstdint>

namespace match_test {

// The teams of the two sides.
inline constexpr uint32_t home_team = 3;
inline constexpr uint32_t away_team = 5;

// The play record of an offence or defence play number (any address the
// tables hold will do; these are easy to tell apart).
inline constexpr uint32_t offense_record(uint32_t number) { return 0x80290000 + 0x24 * number; }
inline constexpr uint32_t defense_record(uint32_t number) { return 0x80291000 + 0x24 * number; }
// The play number at each list position of a team: offence position k holds
// k + 1, defence position i holds i + 1, so that a position and a number
// differ.
inline constexpr uint32_t offense_number(uint32_t position) { return position + 1; }
inline constexpr uint32_t defense_number(uint32_t position) { return position + 1; }
// A slot's statistics record.
inline constexpr uint32_t stats_record(uint32_t slot) { return 0x80400000 + 0x100 * slot; }

// Fills the lists and tables above, both sides' teams, and every learning
// level at 1.
void lay_out_play_lists(uint8_t* rdram);

// A stock pair's level and score, by the layout the learning keeps.
uint32_t stock_level_of(uint8_t* rdram, uint32_t o, uint32_t d);
void set_stock_level(uint8_t* rdram, uint32_t o, uint32_t d, uint32_t level);
int32_t stock_score_of(uint8_t* rdram, uint32_t o, uint32_t d);

} // namespace match_test
