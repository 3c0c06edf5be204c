// The console addresses of the game's Season that the season modes read and
// write, by the game's names.
#pragma once

#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <cstdint>

namespace quarn::season_ram {

// The running Season's record (1908 bytes, the layout of a Season save
// slot): its first byte the user's team, then the week.
using main_segment::running_season;
using main_segment::season_week;
// The bytes the game derives a week's random seed from.
using ovl_b::skill_seed_bytes;
inline constexpr uint32_t seed_length = 47;
using ovl_b::season_results;
inline constexpr uint32_t results_size = 704;
// The 32nd team's block of averages, past the game's 31, and the 32-team
// Season's marker right after it.
using ovl_b::last_team_averages;
inline constexpr uint32_t team_block_size = 28;
inline constexpr uint32_t marker32 = ovl_b::last_team_averages + team_block_size;
using ovl_b::playoff_seeds;
inline constexpr uint32_t playoff_seeds_size = 14;

// The classic Season's scores: the result cells past their game byte, 47
// bytes a week, 3 a game, the second team's points first.
inline constexpr uint32_t classic_scores = ovl_b::season_results + 1;
inline constexpr uint32_t classic_week_size = 47;
inline constexpr uint32_t classic_game_size = 3;

// The front-end overlay's week table (rows of 100 bytes) and team map (for
// each team slot its division and position).
using ovl_b::week_row_table;
inline constexpr uint32_t week_table_size = 1800;
using ovl_b::team_alignment;
inline constexpr uint32_t team_map_size = 64;
// The console address of each classic week's first 5-byte game record.
using ovl_b::week_game_lists;

using ovl_b::skill_flip_seed;
using ovl_b::week_cpu_skill;

// Two instruction words that the front-end overlay holds while resident:
// one in a schedule tab's name routine, and the first of the week's skills
// routine.
inline constexpr uint32_t front_end_probe_a = ovl_b::schedule_name_routine + 0x20;
inline constexpr uint32_t front_end_probe_a_value = 0x080C057F;
using ovl_b::week_skill_routine;
inline constexpr uint32_t week_skill_first_word = 0x27BDFFE0;

} // namespace quarn::season_ram
