// The layout the play editor's small choice screens share: a back picture,
// a frame over it, a bar on the chosen line 15 units a line, a box for the
// two header lines, and the lines themselves.
#pragma once

#include "editor_sprites.hpp"

#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

struct ChoiceScreen {
    uint32_t back;
    uint32_t frame;
    uint32_t bar;
    float y;       // of the back and the frame
    float bar_top; // the bar's y on line 0
    float box_y;
    int32_t first_line_y;
};

namespace choice_screen {
inline constexpr uint32_t sprite_owner = 0xC07;
inline constexpr uint32_t text_owner = 0x1060;
inline constexpr uint32_t box_image = 0x0A0001F0;
inline constexpr float x = 362.0f;
inline constexpr float back_z = 5.0f;
inline constexpr float frame_z = 3.0f;
inline constexpr float bar_z = 4.0f;
inline constexpr float box_z = 5.0f;
inline constexpr float box_scale_x = 1.2f;
inline constexpr float line_z = 4.0f;
inline constexpr int32_t line_step = 16;
inline constexpr float bar_step = 15.0f;
inline constexpr uint32_t text_font = 4;
// The pictures in the order they are made; the bar is the one that moves.
enum Piece : uint32_t { back, frame, bar, box, pieces };
inline constexpr uint32_t lines = 2;

inline constexpr uint32_t change_cue = 0x57;
inline constexpr uint32_t change_volume = 0xFF;
inline constexpr uint32_t change_priority = 15;
inline constexpr uint32_t select_cue = 0x5B;
inline constexpr uint32_t select_volume = 0xE1;
inline constexpr uint32_t select_priority = 10;
inline constexpr uint32_t pan_centre = 0x7F;
inline constexpr uint32_t up = 0x01;
inline constexpr uint32_t down = 0x02;
inline constexpr uint32_t directions = 0x0F;
inline constexpr uint32_t select_button = 0x10;
} // namespace choice_screen

inline float choice_bar_y(const ChoiceScreen& screen, uint32_t line) {
    return screen.bar_top - choice_screen::bar_step * static_cast<float>(line);
}

// The arguments of a piece's picture, the bar on `line`.
inline void set_choice_piece_arguments(uint8_t* rdram, dideve_context* ctx, const ChoiceScreen& screen, uint32_t piece,
                                       uint32_t line) {
    using namespace choice_screen;
    const uint32_t images[] = {screen.back, screen.frame, screen.bar, box_image};
    const float ys[] = {screen.y, screen.y, choice_bar_y(screen, line), screen.box_y};
    const float zs[] = {back_z, frame_z, bar_z, box_z};
    set_owned_sprite_arguments(rdram, ctx, images[piece], x, ys[piece], zs[piece], editor_sprite_flags, sprite_owner);
}

// A piece just made: the box is drawn wider. A picture the engine could not
// make is left alone.
inline void finish_choice_piece(uint8_t* rdram, uint32_t piece, uint32_t sprite) {
    if (piece == choice_screen::box && sprite != 0)
        game_code::write_float(rdram, sprite + main_segment::sprite::scale_x, choice_screen::box_scale_x);
}

// The arguments of header line `line`, in the screen's font and owner.
inline void set_choice_line_arguments(uint8_t* rdram, dideve_context* ctx, const ChoiceScreen& screen, uint32_t line) {
    using namespace choice_screen;
    main_segment::set_text(rdram, ctx, text_font, text_owner, static_cast<int32_t>(x),
                           screen.first_line_y - line_step * static_cast<int32_t>(line), line_z);
    game_code::set_arguments(ctx, single_item_format, line_mode, line_colour,
                             game_code::word(rdram, header_lines + 4 * line));
}

// The bar moved to `line`.
inline void move_choice_bar(uint8_t* rdram, const ChoiceScreen& screen, uint32_t bar, uint32_t line) {
    if (bar != 0)
        game_code::write_float(rdram, bar + main_segment::sprite::y, choice_bar_y(screen, line));
}

// The user port's newly pressed byte.
inline uint32_t user_presses(uint8_t* rdram) {
    return (game_code::word(rdram, main_segment::player_presses) >> (8 * game_code::word(rdram, user_port))) & 0xFF;
}

inline void set_choice_cue(uint8_t* rdram, dideve_context* ctx, bool select) {
    using namespace choice_screen;
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, select ? select_cue : change_cue,
                                    select ? select_volume : change_volume, pan_centre,
                                    select ? select_priority : change_priority);
}

} // namespace ovl_b
