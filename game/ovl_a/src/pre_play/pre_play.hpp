// What the pre-play sequence's steps share: its frame, the sides' tests,
// and the argument setters of its calls, which set the registers and the
// frame's outgoing words of the one call each precedes.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/play_call_names.hpp>
#include <ovl_a/play_menu_names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/pre_play_names.hpp>
#include <ovl_a/result_names.hpp>

namespace ovl_a::pre_play {

// The frame: the calls' stack arguments (a print takes up to six words
// after a3), then the sequence's own words: a count, the two backgrounds
// and the menus' frame image, a sprite in the making and the wait of the
// play selection.
inline constexpr uint32_t outgoing_words = 0x28;
inline constexpr uint32_t frame_size = outgoing_words + 0x20;
inline constexpr uint32_t frame_count = outgoing_words;
inline constexpr uint32_t frame_left_background = outgoing_words + 0x04;
inline constexpr uint32_t frame_right_background = outgoing_words + 0x08;
inline constexpr uint32_t frame_menu_image = outgoing_words + 0x0C;
inline constexpr uint32_t frame_sprite = outgoing_words + 0x10;
inline constexpr uint32_t frame_wait = outgoing_words + 0x14;
inline constexpr uint32_t frame_inner = outgoing_words + 0x18;

inline constexpr uint32_t all = 0xFFFFFFFF;
inline constexpr uint32_t group = 0xFFFFFFF0;
inline constexpr uint32_t yellow = 0xFFFFFF00;
inline constexpr uint32_t white = 0xFFFFFFFF;
inline constexpr uint32_t red = 0xFFFF0000;
inline constexpr uint32_t green = 0xFF00FF00;
inline constexpr uint32_t text_mode = 10;
inline constexpr uint32_t screen_class = 0x33;

inline uint32_t offence(uint8_t* rdram) { return word(rdram, offense_team); }

inline uint32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return call_with(rdram, ctx, func_8024D508, side);
}

// A human of the side, as the extra point and the play selection test it:
// slots 2S and 2S+1 with four players, slot S otherwise.
bool side_has_human(uint8_t* rdram, uint32_t side);

// The profiles and play lists of the four slots.
void set_play_lists(uint8_t* rdram, dideve_context* ctx);
// A side picks plays on the menus: it has a human and none of its slots
// is kept from picking.
bool interactive(uint8_t* rdram, uint32_t side);

// The print of a text of the overlay's places: an f32 pair truncated to
// the text's place, `drop` taken off its y first.
void set_place(uint8_t* rdram, dideve_context* ctx, uint32_t place, float drop = 0.0f, float depth = 1.0f);
void set_score(uint8_t* rdram, dideve_context* ctx, uint32_t side);

// The pre-snap screen's pieces.
void set_background(uint8_t* rdram, dideve_context* ctx, float x);
void set_strip(uint8_t* rdram, dideve_context* ctx, float x);
void set_logo(uint8_t* rdram, dideve_context* ctx, uint32_t side);
bool marker_shown(uint8_t* rdram, dideve_context* ctx, uint32_t side);
void set_marker(uint8_t* rdram, dideve_context* ctx, uint32_t side);
void set_ball_spot(uint8_t* rdram, dideve_context* ctx);
// The situation's hint, when it has one: its process's arguments set.
bool set_situation_hint(uint8_t* rdram, dideve_context* ctx);
void set_try_banner(uint8_t* rdram, dideve_context* ctx);
void set_period(uint8_t* rdram, dideve_context* ctx);
// The clock's text; true when it blinks, at the end of a half.
bool set_clock(uint8_t* rdram, dideve_context* ctx);
void set_menu_image(uint8_t* rdram, dideve_context* ctx);
// The three pictures pasted into the menus' frame image, and the pasting
// of the one made (a picture or an image that was not made pastes
// nothing).
inline constexpr uint32_t frame_pictures = 3;
void set_frame_picture(uint8_t* rdram, dideve_context* ctx, uint32_t picture);
void paste_frame_picture(uint8_t* rdram, dideve_context* ctx, uint32_t picture, uint32_t image, uint32_t sprite);
void set_kick_menu_mode(uint8_t* rdram);
// The play clock's process, when the mode's rules have one.
bool set_play_clock(uint8_t* rdram, dideve_context* ctx);

// The help panel is due: some human slot's player has played at most two
// games and showings are left.
bool help_due(uint8_t* rdram);
// The title over the offence's menu, and a box and its line: box 0 or 1,
// the help panel's colours or the kick's.
enum class Boxes { help, kick };
void set_title(uint8_t* rdram, dideve_context* ctx);
void set_box(uint8_t* rdram, dideve_context* ctx, uint32_t box);
void set_box_line(uint8_t* rdram, dideve_context* ctx, uint32_t box, Boxes colours);
void set_blinker(uint8_t* rdram, dideve_context* ctx);
// The classes of the help panel's button glyphs: three a slot.
inline constexpr uint32_t glyph_classes = 12;

// The extra-point kick: its box, whether it misses, the result's lines.
void set_kick_box(uint8_t* rdram, dideve_context* ctx);
bool kick_misses(uint8_t* rdram, dideve_context* ctx);
void set_kick_result(uint8_t* rdram, dideve_context* ctx);
void set_kick_side_line(uint8_t* rdram, dideve_context* ctx);
void set_kick_last_line(uint8_t* rdram, dideve_context* ctx);
void score_kick(uint8_t* rdram);
// The wait of the kick's result: a button of a human, or two tick-rate
// waits without one; true when it waits for a button (its arguments set).
bool set_kick_wait(uint8_t* rdram, dideve_context* ctx);

} // namespace ovl_a::pre_play
