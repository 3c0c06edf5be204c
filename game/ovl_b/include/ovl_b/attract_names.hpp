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
using main_segment::attract_row;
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
using main_segment::all_teams_beaten;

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

// What the front end's entry.
inline constexpr uint32_t page_text_format = 0x803303BC;

// The attract sequence's credits.
inline constexpr uint32_t picture_list = 0x8032CC60;
inline constexpr uint32_t credits_pages_places = 0x8032CCA4;

// The attract sequence's gallery interlude.
inline constexpr uint32_t pass_count = 0x802E2914;
// Gallery A: seven pictures at their table places; gallery B: twelve that
// place themselves, their objects kept in the overlay's BSS.
inline constexpr uint32_t a_pictures = 0x8032CE28;
inline constexpr uint32_t a_x = 0x8032CE44;
inline constexpr uint32_t a_y = 0x8032CE60;
inline constexpr uint32_t a_captions = 0x8032CE7C;
inline constexpr uint32_t b_pictures = 0x8032CBD0;
inline constexpr uint32_t b_captions = 0x8032CC00;
inline constexpr uint32_t b_objects = 0x8033B5B0;
inline constexpr uint32_t sparkle_name = 0x803303C8;
inline constexpr uint32_t sparkle_entry = 0x802F06F0;

// What the player records screen's pages share.
namespace records {
// The value records_pending had when the screen started; the word that
// shows nothing when it is 2; the page state the row highlighter writes (0
// at a page's start, 1 once its sweep has ended, 2 ninety ticks later).
inline constexpr uint32_t started_pending = 0x8033B660;
inline constexpr uint32_t screen_off_word = 0x802827B8;
inline constexpr uint32_t page_state = 0x8032CEB4;
} // namespace records
namespace records {
// The ten ranking rows' text handles: place, name and value columns.
inline constexpr uint32_t place_texts = 0x8033B5E8;
inline constexpr uint32_t name_texts = 0x8033B610;
inline constexpr uint32_t value_texts = 0x8033B638;
} // namespace records
namespace records {
inline constexpr uint32_t title_texts = 0x8032CD8C;
inline constexpr uint32_t title_pictures = 0x8032CDC8; // a word every 8 bytes
inline constexpr uint32_t title_x = 0x8032CDC0;
inline constexpr uint32_t title_y = 0x8032CDC4;
inline constexpr uint32_t row_y = 0x8032CD64;
inline constexpr uint32_t top_row_y = 0x8032CD68;
} // namespace records
namespace records {
// Page 10: six header texts and columns (x, header y and entry y floats).
inline constexpr uint32_t entry_headers = 0x8032CD04;
inline constexpr uint32_t entry_x = 0x8032CD1C;
inline constexpr uint32_t entry_header_y = 0x8032CD34;
inline constexpr uint32_t entry_y = 0x8032CD4C;
} // namespace records
namespace records {
// The highlighter's two colour cycles of fifteen words.
inline constexpr uint32_t cycle_a = 0x8032CEF8;
inline constexpr uint32_t cycle_b = 0x8032CEB8;
} // namespace records
namespace records {
inline constexpr uint32_t placeholder_text = 0x803303D8;
inline constexpr uint32_t place_measure_format = 0x803303EC;
inline constexpr uint32_t place_format = 0x803303F8;
inline constexpr uint32_t ranking_name_format = 0x80330408;
inline constexpr uint32_t entry_name_format = 0x803304A0;
inline constexpr uint32_t entry_value_format = 0x803304B0;
} // namespace records
namespace records {
// The highlighter process.
inline constexpr uint32_t highlighter_name = 0x803303D0;
inline constexpr uint32_t highlighter_entry = 0x802F1358;
} // namespace records

// A ranking page of the player records.
inline constexpr uint32_t unbeaten_format = 0x8033041C;

// The player records screen.
inline constexpr uint32_t records_font_data = 0x8028216C;

// Page 0 of the player records.
inline constexpr uint32_t order = 0x8026A36C; // func_8026A36C
inline constexpr uint32_t names_font_data = 0x80282428;

// The start-up's two pages of text lines over the common backdrop and a picture.
inline constexpr uint32_t lines_table = 0x8032D0E0;
inline constexpr uint32_t startup_text_pages_line_format = 0x803308E4;
inline constexpr uint32_t pages_shown_word = 0x8033B670;

// The attract sequence's text table.
inline constexpr uint32_t text_table_pages_table = 0x8032CF40;
inline constexpr uint32_t text_table_pages_line_format = 0x803306DC;

// The routine that shows a full-screen picture page for a while.
inline constexpr uint32_t picture_page_routine = 0x802F0614;

} // namespace ovl_b
