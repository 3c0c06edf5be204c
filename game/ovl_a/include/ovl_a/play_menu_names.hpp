// What a side's play menu shows: the situation that puts kicks in fixed
// cells, the tables of play records, names and pictures by list number, the
// cells' places and the page state the drawing keeps.
#pragma once

#include <ovl_a/play_call_names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

// 1 the extra-point try, 2 a punt situation, 3 a field-goal situation.
inline constexpr uint32_t kick_menu_mode = 0x8033B120;
inline constexpr uint32_t menu_try = 1;
inline constexpr uint32_t menu_punt = 2;
inline constexpr uint32_t menu_field_goal = 3;

// By list number: the play records (offence, defence), the names (offence,
// offence mirrored, defence) and the pictures (offence, defence).
using main_segment::formation_choices;
inline constexpr uint32_t mirrored_offense_names = 0x80336BD8;
using main_segment::defense_menu_pictures;
using main_segment::offense_menu_pictures;
using main_segment::play_choices;

// The defence's answer to a punt in the menu.
inline constexpr uint32_t punt_cover_defense = 0x8029195C;

// A custom play record of a profile: its name, and bit 0 of its flags byte
// marks a defined play.
namespace own_play {
inline constexpr uint32_t name = 0x0A;
inline constexpr uint32_t second_line = 0x13;
inline constexpr uint32_t flags = 0x1D;
inline constexpr uint32_t defined = 0x1;
} // namespace own_play
inline constexpr uint32_t menu_cells = 9;

// The page drawing's state: the offence's page last drawn, the mirror flag
// last seen, and whether the offence's human has hidden the menu.
inline constexpr uint32_t shown_menu_page = 0x80336B04;
inline constexpr uint32_t shown_mirror = 0x80336B08;
inline constexpr uint32_t offense_menu_hidden = 0x80336B0C;

// The menus' layout: the cells' (x, y) pairs (s16, nine a side), and per
// side the class and owner of its sprites and cell texts, the owner of its
// title text and the title's place (two f32).
inline constexpr uint32_t menu_cell_places = 0x803372FC;
inline constexpr uint32_t menu_side_class = 0x803373E4;
inline constexpr uint32_t menu_title_owner = 0x803373EC;
inline constexpr uint32_t menu_title_place = 0x803373D4;
// The format of a cell's name: a string in a text mode and a colour (the
// pre-snap screen prints the period's name with it too).
inline constexpr uint32_t cell_format = 0x80339F68;

// The situations that put kicks into the menu: a field goal from anywhere,
// and no punt page.
inline constexpr uint32_t no_punt_page = 0x80282EE8;

// A side's play menu drawn.
inline constexpr uint32_t title_format = 0x8033A0EC;
inline constexpr uint32_t mark_format = 0x8033A10C;
inline constexpr uint32_t empty_first_line = 0x8033A120;
inline constexpr uint32_t empty_second_line = 0x8033A12C;
inline constexpr uint32_t cursor_text_name = 0x8033A104;
inline constexpr uint32_t cursor_text_entry = 0x8032F1A8;

} // namespace ovl_a
