// The attract sequence's text text_table_pages_table: three pages of a heading and sixteen
// rows of one or two texts, each page shown for its time or until a button
// after its wait; the product's skip-intros setting ends each page on its
// first tick.
#include "attract_code.hpp"

#include <ovl_b/attract_names.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t table_pages = 3;
constexpr uint32_t table_rows = 17;
constexpr uint32_t page_bytes = 0x88;
constexpr uint32_t row_bytes = 8;
constexpr uint32_t texts_per_row = 2;
constexpr uint32_t texts_per_page = table_rows * texts_per_row;
constexpr uint32_t heading_font = 6;
constexpr uint32_t row_font = 4;
constexpr int32_t text_x = 256;
constexpr int32_t first_row_y = 264;
constexpr int32_t row_step = 14;
constexpr float text_z = 5.0f;
constexpr uint32_t alone_layout = 10;
constexpr uint32_t first_layout = 9;
constexpr uint32_t second_layout = 8;
constexpr uint32_t text_colour = 0xFFFFFF00;
constexpr uint32_t skipped_count = 0x7FFFFF01;
constexpr uint32_t first_button_mask = 0xF0F0;
constexpr uint32_t first_ticks = 4;
constexpr uint32_t last_ticks = 2;

// Frame: the calls' argument slots, the page wait and length, the page and
// row being made (then the page shown and its counter), and two text
// handles a row of every page.
constexpr uint32_t frame_wait = outgoing_area;
constexpr uint32_t frame_length = frame_wait + 4;
constexpr uint32_t frame_line = frame_wait + 8;
constexpr uint32_t frame_page_ticks = frame_wait + 12;
constexpr uint32_t frame_handles = frame_wait + 16;
constexpr uint32_t frame_size = frame_handles + 4 * texts_per_page * table_pages;

uint32_t handle_address(dideve_context* ctx, uint32_t line, uint32_t second) {
    return low(ctx->r29) + frame_handles + 4 * (texts_per_row * line + second);
}
uint32_t row_text(uint8_t* rdram, uint32_t line, uint32_t second) {
    return word(rdram, text_table_pages_table + page_bytes * (line / table_rows) + row_bytes * (line % table_rows) +
                           4 * second);
}

// The row's font and place, and a0-a3 of its first text: with its layout
// code alone or beside a second text; false for a row without texts.
bool set_first_text(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    const uint32_t row = line % table_rows;
    word(rdram, handle_address(ctx, line, 0)) = 0;
    word(rdram, handle_address(ctx, line, 1)) = 0;
    if (row_text(rdram, line, 0) == 0)
        return false;
    call_with(rdram, ctx, func_802796A4, row == 0 ? heading_font : row_font);
    main_segment::set_text_place(rdram, ctx, text_x, first_row_y - row_step * static_cast<int32_t>(row), text_z);
    set_arguments(ctx, text_table_pages_line_format, row_text(rdram, line, 1) == 0 ? alone_layout : first_layout,
                  text_colour, row_text(rdram, line, 0));
    return true;
}

bool set_second_text(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    if (row_text(rdram, line, 1) == 0)
        return false;
    main_segment::set_text_place(rdram, ctx, text_x, first_row_y - row_step * static_cast<int32_t>(line % table_rows),
                                 text_z);
    set_arguments(ctx, text_table_pages_line_format, second_layout, text_colour, row_text(rdram, line, 1));
    return true;
}

// The printed text's handle; texts of the later pages start hidden.
void keep_text(uint8_t* rdram, dideve_context* ctx, uint32_t second) {
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    word(rdram, handle_address(ctx, line, second)) = low(ctx->r2);
    if (line / table_rows != 0)
        call_with(rdram, ctx, func_8027A840, low(ctx->r2));
}

void set_picture(uint8_t* rdram, dideve_context* ctx, uint32_t picture) {
    const DecorationPicture& decoration = decoration_pictures[picture];
    main_segment::set_sprite_arguments(rdram, ctx, decoration.image, decoration.x, decoration.y, decoration.z,
                                       gallery_owner);
}

} // namespace

// a0 the ticks of the three pages before a button counts, a1 the three
// pages' length in ticks.
extern "C" void ovl_b_func_802F4AB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F4AB0, 0x802F4AB0) {
        {
            const int32_t wait = as_signed(low(ctx->r4)) / static_cast<int32_t>(table_pages);
            const int32_t length = as_signed(low(ctx->r5)) / static_cast<int32_t>(table_pages);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_wait) = static_cast<uint32_t>(wait);
            frame_word(rdram, ctx, frame_length) = static_cast<uint32_t>(length);
        }
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, first_ticks);
        QUARN_CALL(first_ticks, process_sleep);
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < decoration_count;
             ++frame_word(rdram, ctx, frame_line)) {
            set_picture(rdram, ctx, frame_word(rdram, ctx, frame_line));
            QUARN_CALL(picture, func_8027785C);
        }
        QUARN_CALL(backdrop, func_80248FC0);
        call_with(rdram, ctx, func_80279748, page_text_owner);
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < table_rows * table_pages;
             ++frame_word(rdram, ctx, frame_line)) {
            if (set_first_text(rdram, ctx)) {
                QUARN_CALL(first_text, func_8027A374);
                keep_text(rdram, ctx, 0);
                if (set_second_text(rdram, ctx)) {
                    QUARN_CALL(second_text, func_8027A374);
                    keep_text(rdram, ctx, 1);
                }
            }
        }
        call_with(rdram, ctx, func_802741B0, display_on);
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < table_pages;
             ++frame_word(rdram, ctx, frame_line)) {
            show_only_page(rdram, ctx, low(ctx->r29) + frame_handles, texts_per_page, table_pages,
                           frame_word(rdram, ctx, frame_line));
            frame_word(rdram, ctx, frame_page_ticks) = 0;
            do {
                set_arguments(ctx, one_tick);
                QUARN_CALL(tick, process_sleep);
            } while (!text_page_over(rdram, ctx, frame_word(rdram, ctx, frame_page_ticks), skipped_count,
                                     frame_word(rdram, ctx, frame_wait), frame_word(rdram, ctx, frame_length),
                                     first_button_mask));
        }
        set_arguments(ctx, last_ticks);
        QUARN_CALL(last_ticks, process_sleep);
        call_with(rdram, ctx, func_802741B0, display_off);
        set_arguments(ctx, gallery_owner, every_bit);
        QUARN_CALL(pictures_gone, func_80278088);
        close_frame(ctx, frame_size);
    }
}
