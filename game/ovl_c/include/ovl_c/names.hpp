// The tournament-screens overlay's own words: its data image (tables,
// formats and positions read from the user's ROM with the overlay) and the
// state the set-up loop keeps there.
#pragma once

#include <cstdint>

namespace ovl_c {

// The full eight-entrant bracket of fifteen nodes, copied before a count is
// applied.
inline constexpr uint32_t bracket_template = 0x802F4320;
inline constexpr uint32_t bracket_template_size = 75;
// Fifteen entrant bytes (one per node) for each entrant count.
inline constexpr uint32_t seeding_table = 0x802F451A;
// The default entrant name, formatted with the entrant's number.
inline constexpr uint32_t entrant_name_format = 0x802F4B30;

// The set-up loop's state; the overlay's image gives its value at each load.
inline constexpr uint32_t setup_state = 0x802F44D8;

// The "%s" formats of the screens between games: the bracket view's and
// the statistics'.
inline constexpr uint32_t bracket_text_format = 0x802F4B84;
inline constexpr uint32_t statistics_text_format = 0x802F4BA8;

// The word a tournament's set-up leaves cleared beside the record.
inline constexpr uint32_t tournament_side_half = 0x8028BF40;

} // namespace ovl_c
