// Between two periods: one of the game's messages, picked at random, under
// one of four pictures, its first line blinking, until a button or its
// time; then the screen is cleared again. It runs inside the play process
// that calls it.
#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/screen_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the callees' stack arguments, the next pair of the message,
// the next line's y (f32) and the first line's blinker.
constexpr uint32_t frame_size = outgoing_area + 0x10;
// These three values sit in the frame because each is needed again after later calls: the pair and
// y in every pass of the line loop, the blinker at the clean-up.
constexpr uint32_t frame_pair = outgoing_area;
constexpr uint32_t frame_y = outgoing_area + 0x04;
constexpr uint32_t frame_blinker = outgoing_area + 0x08;

constexpr uint32_t stop_bits = 2;
constexpr uint32_t hush_code = 0x23;
constexpr uint32_t break_cue = 0x94;
constexpr uint32_t break_volume = 0x87;
constexpr uint32_t break_pan = 0x7F;
constexpr uint32_t break_control = 4;

constexpr uint32_t pictures = 4;
// Indexed by the same draw as the picture, so it needs one entry per picture; picture 2 starts its
// text at y 312.
constexpr float first_line_y[pictures] = {232.0f, 272.0f, 312.0f, 292.0f};
constexpr float picture_x = 0.0f;
constexpr float picture_y = 384.0f;
constexpr float picture_depth = 4.0f;
constexpr uint32_t frame_image = 0x0A00063E;
constexpr float frame_x = 4.0f;
constexpr float frame_depth = 2.5f;
constexpr uint32_t made_class = 0x4E42;
constexpr uint32_t screen_class = 1;

constexpr uint32_t messages = 29;
constexpr uint32_t pair_size = 8;
// A pair is the text's address at +0 and, at +4, the f32 distance to the next line's y.
constexpr uint32_t pair_advance = 4;
constexpr uint32_t text_owner = 0;
constexpr int32_t line_x = 166;
constexpr float line_depth = 1.1f;
constexpr uint32_t format_size = 2;
constexpr uint32_t first_colour = 0xFFFF0000;
constexpr uint32_t line_colour = 0xFFFFFFFF;
constexpr uint32_t first_font = 6;
constexpr uint32_t first_alt_font = 10;
constexpr uint32_t line_font = 4;
constexpr uint32_t line_alt_font = 13;
constexpr uint32_t blinker_id = 0xF10;

constexpr uint32_t shown_ticks = 30;
constexpr uint32_t least_ticks = 20;
// Multiplied by the tick rate before use; at 60 ticks a second the limit would be 600 ticks.
constexpr uint32_t seconds_at_most = 10;
constexpr uint32_t every_id = 0xFFFFFFFF;

bool alternative(uint8_t* rdram) { return word(rdram, alt_layout_flag) != 0; }

void set_picture(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float depth) {
    main_segment::set_sprite_arguments(rdram, ctx, image, x, picture_y, depth, made_class);
}

// A sprite that could not be made is left alone.
void set_screen_class(uint8_t* rdram, uint32_t sprite) {
    // Without the test a result of 0 would put the class into memory at the bare tag offset.
    if (sprite != 0)
        word(rdram, sprite + main_segment::sprite::tag) = screen_class;
}

void set_line_place(uint8_t* rdram, dideve_context* ctx) {
    // The y stays a float in the frame and is truncated only here, so fractions add up: two steps
    // of -16.5 from 232 place lines at 215 and then 199.
    main_segment::set_text_place(rdram, ctx, line_x, truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y))),
                                 line_depth);
}

uint32_t line_text(uint8_t* rdram, dideve_context* ctx) { return word(rdram, frame_word(rdram, ctx, frame_pair)); }

// The next line's y; true after the last line.
bool advance(uint8_t* rdram, dideve_context* ctx) {
    // The step belongs to the line just drawn, so it is read before the pair moves on. A step of 0
    // marks the last line, and every message must end with one: steps -20, -20, 0 make three
    // lines.
    const float step = read_float(rdram, frame_word(rdram, ctx, frame_pair) + pair_advance);
    frame_word(rdram, ctx, frame_y) = float_bits(bits_float(frame_word(rdram, ctx, frame_y)) + step);
    frame_word(rdram, ctx, frame_pair) += pair_size;
    return step == 0.0f;
}

} // namespace

extern "C" void ovl_a_func_8032A770(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032A770, 0x8032A770) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, stop_bits);
        QUARN_CALL(music_off, func_8027C4B4);
        call_with(rdram, ctx, func_8027C4AC, hush_code);
        set_cue_arguments(rdram, ctx, effects_bank, break_cue, break_volume, break_pan, break_control);
        QUARN_CALL(cue, func_8027BF6C);
        {
            // One draw picks both the image and the text's start, which keeps them matched;
            // picture 2 reads the word at picture_ids + 8.
            const uint32_t picture = draw(rdram, ctx, pictures);
            frame_word(rdram, ctx, frame_y) = float_bits(first_line_y[picture]);
            set_picture(rdram, ctx, word(rdram, picture_ids + 4 * picture), picture_x, picture_depth);
        }
        QUARN_CALL(picture, func_8027785C);
        // Must come before the next call, which replaces the sprite in r2.
        set_screen_class(rdram, low(ctx->r2));
        set_picture(rdram, ctx, frame_image, frame_x, frame_depth);
        QUARN_CALL(frame, func_8027785C);
        set_screen_class(rdram, low(ctx->r2));
        {
            const uint32_t message = draw(rdram, ctx, messages);
            frame_word(rdram, ctx, frame_pair) = word(rdram, message_table + 4 * message);
        }
        call_with(rdram, ctx, func_80279748, text_owner);
        set_line_place(rdram, ctx);
        call_with(rdram, ctx, func_802796EC, first_colour);
        call_with(rdram, ctx, func_802796A4, alternative(rdram) ? first_alt_font : first_font);
        set_arguments(ctx, first_format, format_size, line_text(rdram, ctx));
        QUARN_CALL(first_line, func_8027A374);
        // r2 still holds the first line's result here and becomes the blinker's first argument, so
        // no call may come between.
        set_process_arguments(rdram, ctx, period_break_blinker_name, blinker_id, blinker_entry,
                              {low(ctx->r2), 0, 0, 0});
        QUARN_CALL(blinker, func_802740D4);
        frame_word(rdram, ctx, frame_blinker) = low(ctx->r2);
        call_with(rdram, ctx, func_802796EC, line_colour);
        call_with(rdram, ctx, func_802796A4, alternative(rdram) ? line_alt_font : line_font);
        // The first line is already drawn, so the loop advances before drawing; a one-line message
        // never enters it. Colour and font were set once above, and only the place changes per
        // line.
        while (!advance(rdram, ctx)) {
            set_line_place(rdram, ctx);
            set_arguments(ctx, line_format, format_size, line_colour, line_text(rdram, ctx));
            QUARN_CALL(line, func_8027A374);
        }
        set_arguments(ctx, shown_ticks);
        QUARN_CALL(shown, process_sleep);
        set_arguments(ctx, 1);
        QUARN_CALL(fade_out, func_80261DD4);
        set_arguments(ctx, least_ticks, seconds_at_most * word(rdram, tick_rate));
        QUARN_CALL(wait, func_8024CE30);
        QUARN_CALL(fade_in, func_80261CB4);
        // The blinker was handed the first line's text, so it is stopped before the texts are
        // taken away.
        set_arguments(ctx, frame_word(rdram, ctx, frame_blinker), 0);
        QUARN_CALL(blinker_off, process_kill);
        set_arguments(ctx, text_owner, every_id);
        QUARN_CALL(texts_off, func_8027A010);
        // Both sprites were given this class after they were made, so one call covers the picture
        // and the frame.
        set_arguments(ctx, screen_class, every_id);
        QUARN_CALL(sprites_off, func_80278088);
        close_frame(ctx, frame_size);
    }
}
