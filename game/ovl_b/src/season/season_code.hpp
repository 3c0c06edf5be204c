// What the front-end overlay's season code uses: the helpers every section
// shares, the season's names in console RAM, the main segment's and boot
// segment's names and functions, and the product's season hooks and flags.
#pragma once

#include <ovl_b/functions.hpp>
#include <ovl_b/season_hooks.hpp>
#include <ovl_b/season_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/product_words.hpp>
#include <main_segment/season_functions.hpp>

#include <boot/console_libraries.hpp>
#include <boot/functions.hpp>
#include <boot/names.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

using main_segment::running_season;
using main_segment::season_week;
using main_segment::team_record_size;
using main_segment::team_records;

// How many teams the season has: 32 while the 32-team season runs.
inline uint32_t team_count() { return quarn_s32 != 0 ? season_teams_32 : season_teams; }
// How many games a regular week's list can hold.
inline uint32_t week_games() { return quarn_s32 != 0 ? 16 : 15; }

inline uint32_t division_slot(uint8_t* rdram, uint32_t division, uint32_t slot) {
    return word(rdram, division_slot_table + division_row_size * division + 4 * slot);
}
inline uint32_t result_cell(uint32_t week, uint32_t game) {
    return season_results + week_results_size * week + result_cell_size * game;
}
inline uint32_t team_averages(uint32_t team) {
    return team == season_teams ? last_team_averages : season_team_averages + team_average_size * team;
}
inline uint32_t team_record_of(uint32_t team) { return team_records + team_record_size * team; }

// The week's list of game records.
inline uint32_t week_list(uint8_t* rdram, uint32_t week) { return word(rdram, week_game_lists + 4 * week); }

} // namespace ovl_b
