// The console addresses of the game's Season that the season modes read and
// write.
#pragma once

#include <cstdint>

namespace quarn::season_ram {

// The running Season's record (1908 bytes, the layout of a Season save slot).
inline constexpr uint32_t record = 0x802EF6F0;
inline constexpr uint32_t user_team = 0x802EF6F0;
inline constexpr uint32_t week = 0x802EF6F1;
// The bytes the game derives a week's random seed from.
inline constexpr uint32_t seed_bytes = 0x802EFA6D;
inline constexpr uint32_t seed_length = 47;
inline constexpr uint32_t results = 0x802EFA6F;
inline constexpr uint32_t results_size = 704;
// The 32nd team's block of averages, past the game's 31.
inline constexpr uint32_t team31_block = 0x802EFDF4;
inline constexpr uint32_t team_block_size = 28;
inline constexpr uint32_t marker32 = 0x802EFE10;
inline constexpr uint32_t playoff_seeds = 0x802EFE48;
inline constexpr uint32_t playoff_seeds_size = 14;

// The classic Season's scores: 47 bytes a week, 3 a game, the second team's
// points first.
inline constexpr uint32_t classic_scores = 0x802EFA70;
inline constexpr uint32_t classic_week_size = 47;
inline constexpr uint32_t classic_game_size = 3;

// The front-end overlay's week table (rows of 100 bytes) and team map (for
// each team slot its division and position).
inline constexpr uint32_t week_table = 0x8032E010;
inline constexpr uint32_t week_table_size = 1800;
inline constexpr uint32_t team_map = 0x8032E898;
inline constexpr uint32_t team_map_size = 64;
// The console address of each classic week's first 5-byte game record.
inline constexpr uint32_t week_first_games = 0x8032E844;

inline constexpr uint32_t skill_flip_seed = 0x8032E91C;
inline constexpr uint32_t week_cpu_skill = 0x8033B988;

// Two instruction words that the front-end overlay holds while resident.
inline constexpr uint32_t front_end_probe_a = 0x803015CC;
inline constexpr uint32_t front_end_probe_a_value = 0x080C057F;
inline constexpr uint32_t front_end_probe_b = 0x802FBAAC;
inline constexpr uint32_t front_end_probe_b_value = 0x27BDFFE0;

} // namespace quarn::season_ram
