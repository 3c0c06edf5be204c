// The words the play menus' processes share while the sides pick their
// plays: the pick each side runs, which slots still pick, the end of the
// selection, and the overlay data that places the menus' cursors.
#pragma once

#include <ovl_a/play_call_names.hpp>
#include <ovl_a/play_menu_names.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

using main_segment::play_select_done;
inline constexpr uint32_t no_pick = 0xFFFFFFFF;
// 9 or more while the controller help panel is up.

// Overlay data: the stride of a side's nine cells (their places are the play
// menu's), the sprite class of each slot's cursor, each side's cursor sounds
// and each slot's marker.
namespace menu_data {
inline constexpr uint32_t cells_side_stride = 36;
inline constexpr uint32_t slot_class = 0x803373F4;
inline constexpr uint32_t edge_sound = 0x80337404;
inline constexpr uint32_t move_sound = 0x8033740C;
inline constexpr uint32_t slot_marker_image = 0x80336B14;
} // namespace menu_data

// The play clock: the number shown and the process that blinks it; the
// overlay data's format of the number, its process name, and the format of
// the text beside the offence's cursor cell.
inline constexpr uint32_t play_clock_text = 0x8033B6F0;
inline constexpr uint32_t play_clock_blinker = 0x803374A0;
inline constexpr uint32_t play_clock_format = 0x8033A2F0;
inline constexpr uint32_t play_clock_name = 0x8033A2F8;
inline constexpr uint32_t cursor_cell_format = 0x8033A0DC;

// A profile's custom play: defined when bit 0 of this byte is set.
namespace profile {
inline constexpr uint32_t own_play_defined = 0x1D;
inline constexpr uint32_t own_defense_first = 9;
} // namespace profile

// The controller help panel shown to new players before a play.
// Overlay data from the image: each slot's column x, the rows' y and the
// four lines (a slot's picture is the play menu's slot marker); the main
// segment's glyph class of each slot and row.
inline constexpr uint32_t help_panel_column_x = 0x80337468; // f32 a slot
inline constexpr uint32_t help_panel_row_y = 0x80337478;    // f32 a row

} // namespace ovl_a
