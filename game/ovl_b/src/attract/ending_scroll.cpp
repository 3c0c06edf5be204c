// The ending scroll: fifty lines crawl up over a picture with their own
// music, the reward for a player record that has beaten every team. Each
// line starts below the screen by the sum of the spacings up to it, shows
// once it reaches the screen and goes when it has crossed it; no button
// ends the scroll.
#include "attract_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t picture = 0x0A0004D9;
constexpr float picture_z = 100.0f;
constexpr uint32_t picture_owner = 0;
constexpr uint32_t line_owner = 1;
constexpr float glyph_step = -0.01f;
constexpr float line_z = 4.0f;
constexpr uint32_t hidden_line_flags = 8;
constexpr float shown_from_y = 0.0f;
constexpr float gone_from_y = 420.0f;
constexpr float step_y = 1.0f;
constexpr uint32_t last_line = ending_line_count - 1;
constexpr uint32_t music_cue = 0;
constexpr uint32_t music_volume = 0xFF;
constexpr uint32_t music_priority = 0x8000;
constexpr uint32_t wait_opened = 1;
constexpr uint32_t ticks_before_silence = 4;

// Frame: the calls' argument slots, the picture, the line being made, the
// y it starts at, whether the last line has gone, and the fifty lines' text
// handles (0 once a line is deleted).
constexpr uint32_t frame_picture = outgoing_area;
constexpr uint32_t frame_line = frame_picture + 4;
constexpr uint32_t frame_y = frame_picture + 8;
constexpr uint32_t frame_finished = frame_picture + 12;
constexpr uint32_t frame_handles = frame_picture + 16;
constexpr uint32_t frame_size = frame_handles + 4 * ending_line_count;

uint32_t line_field(uint8_t* rdram, uint32_t line, uint32_t field) {
    return word(rdram, ending_lines + ending_line::size * line + field);
}

// The line's font, colour, style and place; a0 its text, printed with no
// arguments.
void set_line_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    call_with(rdram, ctx, func_802796A4, line_field(rdram, line, ending_line::font));
    call_with(rdram, ctx, func_802796EC, line_field(rdram, line, ending_line::colour));
    call_with(rdram, ctx, func_80279710, line_field(rdram, line, ending_line::style));
    frame_word(rdram, ctx, frame_y) -= line_field(rdram, line, ending_line::spacing);
    main_segment::set_text_place(rdram, ctx, as_signed(line_field(rdram, line, ending_line::x)),
                                 as_signed(frame_word(rdram, ctx, frame_y)), line_z);
    set_arguments(ctx, line_field(rdram, line, ending_line::text));
}

// The printed line waits hidden below the screen.
void keep_line(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t text = low(ctx->r2);
    frame_word(rdram, ctx, frame_handles + 4 * frame_word(rdram, ctx, frame_line)) = text;
    call_with(rdram, ctx, func_8027A840, text);
    const uint32_t sprite = call_with(rdram, ctx, func_8027A960, text);
    if (sprite != 0)
        half(rdram, sprite + sprite_draw_flags) = hidden_line_flags;
}

// One tick of the crawl: every line still there moves up, shows once on
// the screen and goes once past it.
void move_lines(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t line = 0; line < ending_line_count; ++line) {
        const uint32_t text = frame_word(rdram, ctx, frame_handles + 4 * line);
        if (text == 0)
            continue;
        const uint32_t sprite = call_with(rdram, ctx, func_8027A960, text);
        if (sprite == 0)
            continue;
        const float y = read_float(rdram, sprite + main_segment::sprite::y) + step_y;
        write_float(rdram, sprite + main_segment::sprite::y, y);
        if (y > shown_from_y)
            call_with(rdram, ctx, func_802788A0, sprite);
        if (y > gone_from_y) {
            call_with(rdram, ctx, func_80279EB0, text);
            frame_word(rdram, ctx, frame_handles + 4 * line) = 0;
            if (line == last_line)
                frame_word(rdram, ctx, frame_finished) = 1;
        }
    }
}

} // namespace

// No arguments read; returns when the last line has crossed the screen.
extern "C" void ovl_b_func_802F50DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F50DC, 0x802F50DC) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, ending_bank);
        QUARN_CALL(bank, func_8027BF50);
        main_segment::set_cue_arguments(rdram, ctx, ending_bank, music_cue, music_volume, centre_pan, music_priority);
        QUARN_CALL(music, func_8027BF6C);
        QUARN_CALL(reset, func_80248F58);
        main_segment::set_sprite_arguments(rdram, ctx, picture, full_screen_x, full_screen_y, picture_z, picture_owner);
        QUARN_CALL(picture, func_8027785C);
        frame_word(rdram, ctx, frame_picture) = low(ctx->r2);
        ctx->f12.fl = glyph_step;
        func_80279730(rdram, ctx);
        call_with(rdram, ctx, func_80279748, line_owner);
        frame_word(rdram, ctx, frame_y) = 0;
        frame_word(rdram, ctx, frame_finished) = 0;
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < ending_line_count;
             ++frame_word(rdram, ctx, frame_line)) {
            set_line_arguments(rdram, ctx);
            QUARN_CALL(line, func_8027A374);
            keep_line(rdram, ctx);
        }
        set_arguments(ctx, transition_closed);
        QUARN_CALL(transition_closed, func_80261CA0);
        if (low(ctx->r2) != 0) {
            QUARN_CALL(transition_panels, func_80261EBC);
            set_arguments(ctx, wait_opened);
            QUARN_CALL(transition_open, func_80261DD4);
        }
        call_with(rdram, ctx, func_802741B0, display_on);
        do {
            move_lines(rdram, ctx);
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
        } while (frame_word(rdram, ctx, frame_finished) == 0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_picture));
        QUARN_CALL(picture_gone, func_80277DE0);
        call_with(rdram, ctx, func_802741B0, display_off);
        set_arguments(ctx, ticks_before_silence);
        QUARN_CALL(last_ticks, process_sleep);
        QUARN_CALL(silence, func_80005718);
        set_arguments(ctx, ending_bank);
        QUARN_CALL(bank_gone, func_8027BCF4);
        close_frame(ctx, frame_size);
    }
}
