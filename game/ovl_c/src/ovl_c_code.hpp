// What the tournament overlay's translated functions share: the helpers
// every section shares, the main segment's tournament record and engine
// calls, and the overlay's own words.
#pragma once

#include <ovl_c/functions.hpp>
#include <ovl_c/names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/tournament.hpp>

#include <boot/console_libraries.hpp>
#include <boot/functions.hpp>

#include <resumable/resumable.hpp>

#include <game_code.hpp>

#include <cstdint>

namespace ovl_c {

using namespace game_code;
namespace tournament = main_segment::tournament;

// The entrant count as the record holds it; a record restored from a pak
// can hold any value, so users that index with it bound it first.
inline int32_t entrant_count(uint8_t* rdram) { return signed_half(rdram, tournament::record + 0x06); }

// The count bounded to the eight entrant records the record has room for.
inline uint32_t bounded_entrant_count(uint8_t* rdram) {
    const int32_t count = entrant_count(rdram);
    if (count < 0)
        return 0;
    return count > static_cast<int32_t>(tournament::participant_count) ? tournament::participant_count
                                                                       : static_cast<uint32_t>(count);
}

// What every screen of the overlay shares: its fonts, the owners of its
// texts and the kinds of its images, the lead codes and colours of its
// texts, and its two cues.
namespace screen {
inline constexpr uint32_t row_font = 4;
inline constexpr uint32_t statistics_font = 10;
inline constexpr uint32_t small_font = 0x14;
inline constexpr uint32_t prompt_font = 0x15;
inline constexpr uint32_t title_font = 0x17;

inline constexpr uint32_t titles = 0x68C;
inline constexpr uint32_t statistics_page_texts = 0x694;
inline constexpr uint32_t name_row = 0x1040;
inline constexpr uint32_t count_row = 0x1041;
inline constexpr uint32_t series_row = 0x1042;
inline constexpr uint32_t ready_games_texts = 0x1044;
inline constexpr uint32_t hub_texts = 0x1045;

inline constexpr uint32_t screen_images = 0x5F68;
inline constexpr uint32_t pop_up_cursors = 0x6800;
inline constexpr uint32_t ready_games_images = 0x6801;
inline constexpr uint32_t hub_images = 0x6802;
inline constexpr uint32_t statistics_page_images = 0x6F72;

inline constexpr uint32_t left_lead = 8;
inline constexpr uint32_t right_lead = 9;
inline constexpr uint32_t centred = 10;
inline constexpr uint32_t yellow = 0xFFFFFF00;
inline constexpr uint32_t white = 0xFFFFFFFF;
inline constexpr uint32_t every = 0xFFFFFFFF; // the mask of a deletion by owner or kind

// The buttons' new-press field.
inline constexpr uint32_t confirm = 1;
inline constexpr uint32_t back = 2;
// Direction bits.
inline constexpr uint32_t up = 1;
inline constexpr uint32_t down = 2;

inline constexpr uint32_t place_size = 12;
} // namespace screen

// A place (x, y, z) of three floats in the overlay's data.
struct Place {
    float x;
    float y;
    float z;
};
inline Place read_place(uint8_t* rdram, uint32_t address) {
    return {read_float(rdram, address), read_float(rdram, address + 4), read_float(rdram, address + 8)};
}
inline Place row_place(uint8_t* rdram, uint32_t row) {
    return read_place(rdram, screen::row_places + screen::place_size * row);
}
inline Place pop_up_place(uint8_t* rdram) { return read_place(rdram, screen::pop_up_place); }

// Texts are placed at whole-number positions.
inline void set_text_at(uint8_t* rdram, dideve_context* ctx, uint32_t font, uint32_t owner, float x, float y, float z) {
    main_segment::set_text(rdram, ctx, font, owner, truncate_to_word(x), truncate_to_word(y), z);
}

// The move cue and the select cue of the menus' sound bank.
inline void set_move_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, 0x57, 255, 127, 15);
}
inline void set_select_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, 0x1B, 180, 127, 10);
}

// An image object's place; an object that could not be made stays
// unplaced.
inline void move_object(uint8_t* rdram, uint32_t object, float x, float y) {
    if (object == 0)
        return;
    write_float(rdram, object + main_segment::sprite::x, x);
    write_float(rdram, object + main_segment::sprite::y, y);
}

// A legend's image beside its caption's drawable, five units apart: left
// of it or right of it. An image or caption that could not be made stays
// where it was put.
inline void place_beside(uint8_t* rdram, uint32_t image, uint32_t caption, bool right) {
    if (image == 0 || caption == 0)
        return;
    const float left_edge = read_float(rdram, caption + main_segment::sprite::x);
    const float x =
        right ? left_edge + static_cast<float>(signed_half(rdram, caption + main_segment::sprite::image_width)) + 5.0f
              : left_edge - static_cast<float>(signed_half(rdram, image + main_segment::sprite::image_width)) - 5.0f;
    write_float(rdram, image + main_segment::sprite::x, x);
}

// Whether a field differs from the last value the screen keeps in its
// frame at `last`; a change is kept and restarts the menus' idle countdown.
inline bool field_changed(uint8_t* rdram, dideve_context* ctx, uint32_t last, uint32_t value) {
    uint32_t& kept = frame_word(rdram, ctx, last);
    if (value == kept)
        return false;
    kept = value;
    call_with(rdram, ctx, func_8025A454);
    return true;
}

// The pop-up box's framed panel, 120 wide, and an image at the box's place
// (`nearer` in front of it).
inline void set_pop_up_panel(uint8_t* rdram, dideve_context* ctx, uint32_t height) {
    const Place box = pop_up_place(rdram);
    main_segment::set_panel_arguments(rdram, ctx, 0x482, 120, height, box.x + 5.0f, box.y + 100.0f, box.z,
                                      screen::screen_images);
}
inline void set_pop_up_image(uint8_t* rdram, dideve_context* ctx, uint32_t image, float nearer, uint32_t kind) {
    const Place box = pop_up_place(rdram);
    main_segment::set_sprite_arguments(rdram, ctx, image, box.x, box.y, box.z - nearer, kind);
}

// The fields a screen reads for a port: held directions, newly pressed
// directions, newly pressed buttons.
inline uint32_t held_directions(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    return call_with(rdram, ctx, func_8024D5E0, port);
}
inline uint32_t new_directions(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    return call_with(rdram, ctx, func_8024D5B0, port);
}
inline uint32_t new_buttons(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    return call_with(rdram, ctx, func_8024D548, port);
}

} // namespace ovl_c
