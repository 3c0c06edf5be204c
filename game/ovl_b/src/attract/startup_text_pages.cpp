// The start-up's two pages of text lines over the common backdrop and a
// picture: each shown for its time or, after half its wait, until a confirm
// button; the product's skip-intros setting ends each page on its first
// tick. Beside them, the ending scroll's one-call entry.
#include "attract_code.hpp"

#include <ovl_b/attract_names.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t text_pages = 2;
constexpr uint32_t page_lines = 9;
constexpr uint32_t line_layout = 10;
constexpr uint32_t line_colour = 0xFFFFFF00;
constexpr uint32_t line_font = 4;
constexpr int32_t line_x = 256;
constexpr int32_t first_line_y = 155;
constexpr int32_t line_step = 15;
constexpr float line_z = 5.0f;
constexpr uint32_t picture = 0x0A000467;
constexpr float picture_x = 190.0f;
constexpr float picture_y = 337.0f;
constexpr float picture_z = 10.0f;
constexpr uint32_t picture_owner = 20027;
constexpr uint32_t skipped_count = 0x7FFFFF00;
constexpr uint32_t first_ticks = 4;

// Frame: the calls' argument slots, the least and most ticks of a page, the
// line being made (then the page shown and its counter) and the lines'
// text handles.
constexpr uint32_t frame_least = outgoing_area;
constexpr uint32_t frame_most = frame_least + 4;
constexpr uint32_t frame_line = frame_least + 8;
constexpr uint32_t frame_page_ticks = frame_least + 12;
constexpr uint32_t frame_handles = frame_least + 16;
constexpr uint32_t frame_size = frame_handles + 4 * page_lines * text_pages;

// The line's place and a0-a3 of its text; false for a blank line.
bool set_line(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    const uint32_t text = word(rdram, lines_table + 4 * line);
    frame_word(rdram, ctx, frame_handles + 4 * line) = 0;
    if (text == 0)
        return false;
    main_segment::set_text_place(rdram, ctx, line_x, first_line_y - line_step * static_cast<int32_t>(line % page_lines),
                                 line_z);
    set_arguments(ctx, startup_text_pages_line_format, line_layout, line_colour, text);
    return true;
}

void keep_line(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    frame_word(rdram, ctx, frame_handles + 4 * line) = low(ctx->r2);
    if (line / page_lines != 0)
        call_with(rdram, ctx, func_8027A840, low(ctx->r2));
}

} // namespace

extern "C" {

// a0 the least and a1 the most ticks of a page, both twice over.
void ovl_b_func_802F4E78(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F4E78, 0x802F4E78) {
        {
            const int32_t least = as_signed(low(ctx->r4)) / 2;
            const int32_t most = as_signed(low(ctx->r5)) / 2;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_least) = static_cast<uint32_t>(least);
            frame_word(rdram, ctx, frame_most) = static_cast<uint32_t>(most);
        }
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, first_ticks);
        QUARN_CALL(first_ticks, process_sleep);
        QUARN_CALL(backdrop, func_80248FC0);
        call_with(rdram, ctx, func_80279748, page_text_owner);
        call_with(rdram, ctx, func_802796A4, line_font);
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < page_lines * text_pages;
             ++frame_word(rdram, ctx, frame_line)) {
            if (set_line(rdram, ctx)) {
                QUARN_CALL(line, func_8027A374);
                keep_line(rdram, ctx);
            }
        }
        main_segment::set_sprite_arguments(rdram, ctx, picture, picture_x, picture_y, picture_z, picture_owner);
        QUARN_CALL(picture, func_8027785C);
        word(rdram, pages_shown_word) = 0;
        call_with(rdram, ctx, func_802741B0, display_on);
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < text_pages;
             ++frame_word(rdram, ctx, frame_line)) {
            show_only_page(rdram, ctx, low(ctx->r29) + frame_handles, page_lines, text_pages,
                           frame_word(rdram, ctx, frame_line));
            frame_word(rdram, ctx, frame_page_ticks) = 0;
            do {
                set_arguments(ctx, one_tick);
                QUARN_CALL(tick, process_sleep);
            } while (!text_page_over(rdram, ctx, frame_word(rdram, ctx, frame_page_ticks), skipped_count,
                                     frame_word(rdram, ctx, frame_least), frame_word(rdram, ctx, frame_most),
                                     any_confirm));
        }
        call_with(rdram, ctx, func_802741B0, display_off);
        set_arguments(ctx, page_text_owner, every_bit);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, picture_owner, every_bit);
        QUARN_CALL(picture_gone, func_80278088);
        close_frame(ctx, frame_size);
    }
}

// a0-a3 handed on to the ending scroll.
void ovl_b_func_802F50C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F50C0, 0x802F50C0) { QUARN_CALL(ending, ovl_b_func_802F50DC); }
}
}
