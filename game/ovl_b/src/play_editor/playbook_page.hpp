// What the playbook page screen and its drawing share: the playbook's four
// pages of nine slots, each holding one of the game's plays (45 offense
// plays for pages 0-2, 18 defense plays for page 3), the name line under
// the grid and the owners of the page's texts and pictures.
#pragma once

#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b::playbook_page {

inline constexpr uint32_t cells = 9;
inline constexpr uint32_t columns = 3;
inline constexpr uint32_t pages = 4;
inline constexpr uint32_t defense_page = 3;
// Pages 4 and 5 are the custom-play manager's: they show the side's own
// play records.
inline constexpr uint32_t first_custom_page = 4;
inline constexpr uint32_t custom_pages = 2;
inline constexpr uint32_t offense_plays = 45;
inline constexpr uint32_t defense_plays = 18;

inline constexpr uint32_t title_owner = 0x1000;
inline constexpr uint32_t row_owner = 0x1020;
inline constexpr uint32_t name_owner = 0x1021;
inline constexpr uint32_t label_owner = 0x1022;
inline constexpr uint32_t name_colour = 0xFF00FFFF;
inline constexpr int32_t name_x = 362;
inline constexpr int32_t name_y = 331;
inline constexpr float name_z = 5.0f;
inline constexpr uint32_t text_font = 4;

inline uint32_t row_of(uint32_t cell) { return cell / columns; }
inline uint32_t column_of(uint32_t cell) { return cell % columns; }

inline uint32_t plays_of(uint32_t side) { return side != 0 ? defense_plays : offense_plays; }

// A play of the side's list; an index past the list (a damaged playbook
// byte) stands for its first play, so that no name or picture is read from
// the tables that follow the list.
inline uint32_t listed_play(uint32_t side, uint32_t play) { return play < plays_of(side) ? play : 0; }

inline uint32_t play_name(uint8_t* rdram, uint32_t side, uint32_t play) {
    const uint32_t names = side != 0 ? main_segment::play_choices : main_segment::formation_choices;
    return game_code::word(rdram, names + 4 * listed_play(side, play));
}

inline uint32_t play_picture(uint8_t* rdram, uint32_t side, uint32_t play) {
    const uint32_t pictures = side != 0 ? main_segment::defense_menu_pictures : main_segment::offense_menu_pictures;
    return game_code::word(rdram, pictures + 4 * listed_play(side, play));
}

// The play byte of slot `cell` of playbook page `page`.
inline uint32_t slot_byte(uint32_t page, uint32_t cell) { return playbook_slots + cells * page + cell; }

// Font, owner, place and arguments of the name line under the grid.
inline void set_name_line_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t text) {
    main_segment::set_text(rdram, ctx, text_font, name_owner, name_x, name_y, name_z);
    game_code::set_arguments(ctx, single_item_format, line_mode, name_colour, text);
}

} // namespace ovl_b::playbook_page
