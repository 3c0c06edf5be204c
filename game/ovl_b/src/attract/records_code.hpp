// What the player records screen's pages share: the overlay's words of the
// screen, the fields of a player record its pages rank, and the native
// routines that build its pages.
#pragma once

#include "attract_code.hpp"

#include <ovl_b/attract_names.hpp>

#include <main_segment/mode_functions.hpp>

namespace ovl_b::records {

inline constexpr uint32_t screen_off = 2;
inline constexpr uint32_t sweep_ended = 1;
inline constexpr uint32_t sweep_settled = 2;

inline constexpr uint32_t rows = 10;
inline constexpr uint32_t columns[3] = {place_texts, name_texts, value_texts};

// The pages: their titles (texts and pictures), the title's place, the
// rows' y and page 0's three rows' y (floats).
inline constexpr uint32_t pages = 12;
inline constexpr uint32_t title_picture_stride = 8;
inline constexpr uint32_t top_row_stride = 12;
inline constexpr uint32_t top_rows = 3;

inline constexpr uint32_t entries = 6;
inline constexpr uint32_t entries_page = 10;

inline constexpr uint32_t cycle_length = 15;

// Formats: the title and page 0's names (layout, colour, text), the
// placeholder of a place no record earned, the place number measured and
// printed, and the names.

inline constexpr uint32_t highlighter_id = 0x5555;

// Owners: the backdrop 1, the pages' title pictures 2 (made as 0x4E3E).
inline constexpr uint32_t backdrop_owner = 1;
inline constexpr uint32_t title_owner = 2;
inline constexpr uint32_t title_made_owner = 0x4E3E;
inline constexpr float title_picture_z = 49.0f;
inline constexpr float backdrop_z = 50.0f;
inline constexpr float row_z = 3.0f;
inline constexpr uint32_t title_font = 4;
inline constexpr uint32_t white = 0xFFFFFFFF;
inline constexpr uint32_t yellow = 0xFFFFFF00;
inline constexpr uint32_t green = 0xFF00FF00;
inline constexpr uint32_t title_layout = 10;

// The fields of a player record the pages rank beyond those the main
// segment names.
inline constexpr uint32_t passing_yards = 0x1C;
inline constexpr uint32_t ground_total = 0x20;
inline constexpr uint32_t passing_attempts = 0x28;
inline constexpr uint32_t completions = 0x2C;
inline constexpr uint32_t passing_touchdowns = 0x30;
inline constexpr uint32_t interceptions = 0x34;

// The name of a record: its six characters with the trailing spaces gone
// (never the first), in a buffer of eight bytes.
inline constexpr uint32_t name_buffer_size = 8;
inline constexpr uint32_t name_characters = 6;
void copy_name(uint8_t* rdram, uint32_t destination, uint32_t name);

// The working copy's record at a place.
inline uint32_t record_at(uint8_t* rdram, uint32_t place) {
    return word(rdram, main_segment::record_table) + main_segment::player_record::size * place;
}

} // namespace ovl_b::records

extern "C" {
// The native routines that build the screen's pages: a page's title (a0 the
// page), page 0's top three, a ranking page (a0 the page), page 10's
// entries and the wait after every page (a0 the highlighter's flag).
void records_title(uint8_t* rdram, dideve_context* ctx);
void records_top_three(uint8_t* rdram, dideve_context* ctx);
void records_ranking(uint8_t* rdram, dideve_context* ctx);
void records_entries(uint8_t* rdram, dideve_context* ctx);
void records_page_wait(uint8_t* rdram, dideve_context* ctx);
}
