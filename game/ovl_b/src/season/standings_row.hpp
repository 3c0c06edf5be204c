// A row of a division's standings (40 bytes): the team, its won and lost
// games overall, at home, away, in the division and in the conference, its
// points, and five win percentages. The game's own rows never count division
// or conference games; the product's rows do.
#pragma once

#include "season_code.hpp"

#include <ovl_b/season_names.hpp>

namespace ovl_b::standings_row {

inline constexpr uint32_t size = 40;
inline constexpr uint32_t team = 0;
inline constexpr uint32_t won = 1;
inline constexpr uint32_t lost = 2;
inline constexpr uint32_t home_won = 3;
inline constexpr uint32_t home_lost = 4;
inline constexpr uint32_t away_won = 5;
inline constexpr uint32_t away_lost = 6;
inline constexpr uint32_t points_for = 12;
inline constexpr uint32_t points_against = 16;
inline constexpr uint32_t percentage = 20;
inline constexpr uint32_t home_percentage = 24;
inline constexpr uint32_t away_percentage = 28;
inline constexpr uint32_t division_percentage = 32;
inline constexpr uint32_t conference_percentage = 36;

inline constexpr uint32_t table_rows = 6;
inline constexpr uint32_t table_size = table_rows * size;

// How many clubs the division has: six in division 1 and five in the others
// of the 31-team league, as the product says in the 32-team season. A count
// past the table is taken as a full table.
inline uint32_t division_size(uint32_t division) {
    const uint32_t size = quarn_s32 != 0 ? quarn_s32_div_size(division) : division == 1 ? 6 : 5;
    return size > table_rows ? table_rows : size;
}

// Sorts `count` rows from `first` into standings order with the game's sort.
inline void sort_rows(uint8_t* rdram, dideve_context* ctx, uint32_t first, uint32_t count) {
    call_with(rdram, ctx, func_800269B0, first, count, size, comparator);
}

} // namespace ovl_b::standings_row
