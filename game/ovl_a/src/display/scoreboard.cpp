// The scoreboard: a small box with both team names, both scores, the period
// and the game clock. Its process draws it and redraws each part when it
// changes; the clock blinks in the last half minute of a half and of an
// overtime, and the side that has the ball next is drawn white.
#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t box_style = 0x282;
constexpr uint32_t box_width = 104;
constexpr uint32_t box_height = 30;
constexpr float box_raise = 4.0f;
constexpr float box_depth = 1.95f;
constexpr uint32_t box_made_class = 0x520A;
constexpr uint32_t box_class = 0x702;

constexpr uint32_t scoreboard_font = 4;
constexpr uint32_t name_owner = 4;
constexpr uint32_t score_owner = 5;
constexpr uint32_t clock_owner = 6;
constexpr float text_depth = 1.75f;
constexpr float lowered = 2.0f;
constexpr uint32_t text_mode = 10;

constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr uint32_t red = 0xFFFF0000;

// The clock's minutes and seconds; the low byte counts parts of a second.
constexpr uint32_t minutes_and_seconds = 0xFFFFFF00;
constexpr uint32_t seconds_part = 0xFF00;
constexpr uint32_t below_ten_seconds = 0x901;
constexpr uint32_t clock_without_hours = 0xFFFF00;
constexpr uint32_t last_half_minute = 0x1F00; // 0:31
constexpr int32_t second_quarter = 1;
constexpr int32_t last_quarter = 3;
constexpr uint32_t blink_ticks = 8;
constexpr uint32_t none = 0xFFFFFFFF;

// The process's frame: the calls' stack arguments, then what it remembers
// from tick to tick.
constexpr uint32_t frame_size = outgoing_area + 0x28;
constexpr uint32_t frame_clock = outgoing_area;
constexpr uint32_t frame_scores = outgoing_area + 0x04; // two words
constexpr uint32_t frame_lit_side = outgoing_area + 0x0C;
constexpr uint32_t frame_lit_flag = outgoing_area + 0x10;
constexpr uint32_t frame_blink = outgoing_area + 0x14;
constexpr uint32_t frame_blink_count = outgoing_area + 0x18;
constexpr uint32_t frame_colour_a = outgoing_area + 0x1C;
constexpr uint32_t frame_colour_b = outgoing_area + 0x20;

uint32_t& text(uint8_t* rdram, uint32_t index) { return word(rdram, scoreboard_texts + 4 * index); }

int32_t place_x(uint8_t* rdram, uint32_t place) { return truncate_to_word(read_float(rdram, place)); }
int32_t place_y(uint8_t* rdram, uint32_t place, float drop = 0.0f) {
    return truncate_to_word(read_float(rdram, place + 4) - drop);
}

// A text the scoreboard has not printed is 0, and the engine would take it
// for any sprite whose data word is 0; such a text is left alone.
void change_text(uint8_t* rdram, dideve_context* ctx, uint32_t index, dideve_func_t* change, uint32_t value = 0) {
    if (text(rdram, index) != 0)
        call_with(rdram, ctx, change, text(rdram, index), value);
}

void delete_text(uint8_t* rdram, dideve_context* ctx, uint32_t index) { change_text(rdram, ctx, index, func_80279EB0); }

void set_text_colour(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t colour) {
    change_text(rdram, ctx, index, func_8027A808, colour);
}

// A name or the period: the mode, the colour and the string.
void set_name_arguments(uint8_t* rdram, dideve_context* ctx, int32_t x, int32_t y, uint32_t colour, uint32_t string) {
    main_segment::set_text_place(rdram, ctx, x, y, text_depth);
    set_arguments(ctx, name_format, text_mode, colour, string);
}

void set_score_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t place, float drop) {
    call_with(rdram, ctx, func_802796A4, scoreboard_font);
    call_with(rdram, ctx, func_80279748, score_owner);
    main_segment::set_text_place(rdram, ctx, place_x(rdram, place), place_y(rdram, place, drop), text_depth);
    set_arguments(ctx, score_format, text_mode, frame_word(rdram, ctx, side == 0 ? frame_colour_a : frame_colour_b),
                  frame_word(rdram, ctx, frame_scores + 4 * side));
}

// Whether the side's score changed; the new one is kept and its old text
// goes.
bool score_changed(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const uint32_t score = call_with(rdram, ctx, func_8024D508, side);
    if (score == frame_word(rdram, ctx, frame_scores + 4 * side))
        return false;
    frame_word(rdram, ctx, frame_scores + 4 * side) = score;
    delete_text(rdram, ctx, side == 0 ? scoreboard_text::side_0_score : scoreboard_text::side_1_score);
    return true;
}

// Whether the clock's minutes or seconds changed; its old text goes and the
// arguments of the new one are set.
bool clock_changed(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t clock = word(rdram, game_clock);
    if ((frame_word(rdram, ctx, frame_clock) & minutes_and_seconds) == (clock & minutes_and_seconds))
        return false;
    call_with(rdram, ctx, func_802796A4, scoreboard_font);
    delete_text(rdram, ctx, scoreboard_text::clock);
    call_with(rdram, ctx, func_80279748, clock_owner);
    frame_word(rdram, ctx, frame_clock) = clock;
    main_segment::set_text_place(rdram, ctx, place_x(rdram, clock_place), place_y(rdram, clock_place), text_depth);
    const uint32_t separator = (clock & seconds_part) < below_ten_seconds ? short_seconds_separator : seconds_separator;
    set_arguments(ctx, clock_format, text_mode, frame_word(rdram, ctx, frame_blink) == 1 ? red : white,
                  (clock >> 16) & 0xFF);
    set_stack_arguments(rdram, ctx, {separator, (clock >> 8) & 0xFF});
    return true;
}

// In the last 31 seconds of the second and fourth quarter and of every
// overtime the clock changes colour every ninth tick; elsewhere it is white.
void blink_clock(uint8_t* rdram, dideve_context* ctx) {
    const int32_t period = as_signed(word(rdram, period_index));
    const bool closing = (word(rdram, game_clock) & clock_without_hours) <= last_half_minute &&
                         (period == second_quarter || period >= last_quarter);
    if (closing) {
        const uint32_t count = frame_word(rdram, ctx, frame_blink_count);
        frame_word(rdram, ctx, frame_blink_count) = count - 1;
        if (count != 0)
            return;
        frame_word(rdram, ctx, frame_blink) ^= 1;
        frame_word(rdram, ctx, frame_blink_count) = blink_ticks;
        set_text_colour(rdram, ctx, scoreboard_text::clock, frame_word(rdram, ctx, frame_blink) == 1 ? red : white);
        return;
    }
    if (frame_word(rdram, ctx, frame_blink) != 1)
        return;
    frame_word(rdram, ctx, frame_blink) = 0;
    set_text_colour(rdram, ctx, scoreboard_text::clock, white);
}

// The side drawn white: on a kickoff the side with the ball, on every other
// play the side without it.
void light_side(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t offence = word(rdram, offense_team);
    const uint32_t side = word(rdram, play_kind) == kind_kickoff ? offence : (offence == 0 ? 1 : 0);
    const uint32_t lit = side == 0 ? 1 : 0;
    if (side == frame_word(rdram, ctx, frame_lit_side) && lit == frame_word(rdram, ctx, frame_lit_flag))
        return;
    frame_word(rdram, ctx, frame_lit_side) = side;
    frame_word(rdram, ctx, frame_colour_a) = lit != 0 ? white : yellow;
    set_text_colour(rdram, ctx, scoreboard_text::side_0_name, frame_word(rdram, ctx, frame_colour_a));
    set_text_colour(rdram, ctx, scoreboard_text::side_0_score, frame_word(rdram, ctx, frame_colour_a));
    frame_word(rdram, ctx, frame_colour_b) = lit != 0 ? yellow : white;
    set_text_colour(rdram, ctx, scoreboard_text::side_1_name, frame_word(rdram, ctx, frame_colour_b));
    set_text_colour(rdram, ctx, scoreboard_text::side_1_score, frame_word(rdram, ctx, frame_colour_b));
    frame_word(rdram, ctx, frame_lit_flag) = lit;
}

uint32_t short_name(uint32_t side) { return team_names + team_names_size * side + short_team_name; }

} // namespace

// The scoreboard's process (id 0x700): no arguments; it runs until it is
// killed.
extern "C" void ovl_a_func_8030AE40(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030AE40, 0x8030AE40) {
        open_frame(ctx, frame_size);
        word(rdram, play_logged) = 1;
        for (uint32_t index = 0; index < scoreboard_text::count; ++index)
            text(rdram, index) = 0;
        word(rdram, scoreboard_hidden) = 0;
        main_segment::set_panel_arguments(
            rdram, ctx, box_style, box_width, box_height, read_float(rdram, scoreboard_box_place),
            read_float(rdram, scoreboard_box_place + 4) + box_raise, box_depth, box_made_class);
        QUARN_CALL(box, func_80266560);
        word(rdram, scoreboard_box) = low(ctx->r2);
        // A box that found no memory is not there to be classed.
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = box_class;
        call_with(rdram, ctx, func_802796A4, scoreboard_font);
        call_with(rdram, ctx, func_80279748, name_owner);
        set_name_arguments(rdram, ctx, place_x(rdram, side_0_name_place), place_y(rdram, side_0_name_place), yellow,
                           short_name(0));
        QUARN_CALL(side_0_name, func_8027A374);
        text(rdram, scoreboard_text::side_0_name) = low(ctx->r2);
        set_name_arguments(rdram, ctx, place_x(rdram, side_1_name_place), place_y(rdram, side_1_name_place, lowered),
                           white, short_name(1));
        QUARN_CALL(side_1_name, func_8027A374);
        text(rdram, scoreboard_text::side_1_name) = low(ctx->r2);
        set_name_arguments(rdram, ctx, place_x(rdram, period_place), place_y(rdram, period_place, lowered), white,
                           word(rdram, period_names + 4 * word(rdram, period_index)));
        QUARN_CALL(period, func_8027A374);
        text(rdram, scoreboard_text::period) = low(ctx->r2);
        frame_word(rdram, ctx, frame_clock) = none;
        frame_word(rdram, ctx, frame_scores) = none;
        frame_word(rdram, ctx, frame_scores + 4) = none;
        frame_word(rdram, ctx, frame_lit_side) = none;
        frame_word(rdram, ctx, frame_lit_flag) = none;
        frame_word(rdram, ctx, frame_blink) = 0;
        frame_word(rdram, ctx, frame_blink_count) = blink_ticks;
        for (;;) {
            if (word(rdram, scoreboard_hidden) == 0) {
                if (clock_changed(rdram, ctx)) {
                    QUARN_CALL(clock, func_8027A374);
                    text(rdram, scoreboard_text::clock) = low(ctx->r2);
                }
                blink_clock(rdram, ctx);
                light_side(rdram, ctx);
                if (score_changed(rdram, ctx, 0)) {
                    set_score_arguments(rdram, ctx, 0, side_0_score_place, 0.0f);
                    QUARN_CALL(side_0_score, func_8027A374);
                    text(rdram, scoreboard_text::side_0_score) = low(ctx->r2);
                }
                if (score_changed(rdram, ctx, 1)) {
                    set_score_arguments(rdram, ctx, 1, side_1_score_place, lowered);
                    QUARN_CALL(side_1_score, func_8027A374);
                    text(rdram, scoreboard_text::side_1_score) = low(ctx->r2);
                }
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}

// a0 non-zero shows the scoreboard, 0 hides it; while hidden its process
// redraws nothing.
extern "C" void ovl_a_func_8030AD64(uint8_t* rdram, dideve_context* ctx) {
    const bool show = low(ctx->r4) != 0;
    word(rdram, scoreboard_hidden) = show ? 0 : 1;
    call_with(rdram, ctx, show ? func_802788A0 : func_802787A8, word(rdram, scoreboard_box));
    for (uint32_t index = 0; index < scoreboard_text::count; ++index)
        change_text(rdram, ctx, index, show ? func_8027A918 : func_8027A840);
}
