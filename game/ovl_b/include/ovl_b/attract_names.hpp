// The words of console RAM that the front end's entry, its attract pages,
// the ending scroll and the player records screen share: the overlay's own
// tables (whose values come from its image at every load) and its BSS, and
// the main segment's words that outlive the overlay.
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_b {

// The attract sequence: the next row to run (main-segment memory, so that
// a match in between does not lose it), the hold word other code sets while
// the driver must wait after a row, and whether the row after the running
// one is the demonstration match.
inline constexpr uint32_t attract_row = main_segment::front_end_flag;
inline constexpr uint32_t attract_hold = 0x80283C20;
inline constexpr uint32_t attract_next_is_demo = 0x8033B5E0;
// Three words of the overlay the entry sets before anything runs.
inline constexpr uint32_t entry_word_a = 0x8033BABC;
inline constexpr uint32_t entry_word_b = 0x8033BAC0;
inline constexpr uint32_t entry_word_c = 0x8033BAF8;

// The attract table: twelve rows of page function, pass period and the
// start and end time in seconds (floats).
inline constexpr uint32_t attract_table = 0x8032CB10;
inline constexpr uint32_t attract_rows = 12;
namespace attract_entry {
inline constexpr uint32_t function = 0x0;
inline constexpr uint32_t period = 0x4;
inline constexpr uint32_t start = 0x8;
inline constexpr uint32_t end = 0xC;
inline constexpr uint32_t size = 16;
} // namespace attract_entry
// The main segment's demonstration match, a row that leaves the front end.
inline constexpr uint32_t demonstration_match = 0x80249268;

// The ending scroll runs first when a record has beaten every team (the
// player records after a match are main_segment::records_pending).
inline constexpr uint32_t ending_pending = main_segment::all_teams_beaten;

// The ending scroll's fifty lines of 24 bytes and its sound bank's name.
inline constexpr uint32_t ending_lines = 0x8032D130;
inline constexpr uint32_t ending_line_count = 50;
namespace ending_line {
inline constexpr uint32_t font = 0x00;
inline constexpr uint32_t colour = 0x04;
inline constexpr uint32_t style = 0x08;
inline constexpr uint32_t x = 0x0C;
inline constexpr uint32_t spacing = 0x10;
inline constexpr uint32_t text = 0x14;
inline constexpr uint32_t size = 24;
} // namespace ending_line
inline constexpr uint32_t ending_bank = 0x80330BC0;

} // namespace ovl_b
