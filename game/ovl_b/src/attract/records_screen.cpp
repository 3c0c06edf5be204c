// The player records screen: a working copy of the stored and the built-in
// player records, sorted by one statistic after another over twelve pages,
// each page held while a highlighter sweeps its rows and then until a
// button or 120 ticks. The copy goes when the screen ends; the stored
// records are not changed.
#include "records_code.hpp"

#include <ovl_b/attract_names.hpp>

using namespace ovl_b;
using namespace ovl_b::records;

namespace {

constexpr uint32_t records_font = 14;
constexpr uint32_t plain_records_font = 10;
constexpr float glyph_step = 0.1f;
constexpr uint32_t backdrop = 0x0A0002CE;
constexpr uint32_t page_ticks = 120;
constexpr uint32_t page_zero_flag = 1;
constexpr uint32_t ranking_flag = 0;
constexpr uint32_t no_wait = 0;

// Frame: the calls' argument slots, the ranking font and the page.
constexpr uint32_t frame_font = outgoing_area;
constexpr uint32_t frame_page = frame_font + 4;
constexpr uint32_t frame_size = frame_page + 8;

bool transition_is(uint8_t* rdram, dideve_context* ctx, uint32_t kind) {
    return call_with(rdram, ctx, func_80261CA0, kind) != 0;
}

// The flag the page's highlighter is started with.
uint32_t highlight_flag(uint32_t page) { return page == 0 || page == entries_page ? page_zero_flag : ranking_flag; }

// Title: the page beyond the argument slots.
constexpr uint32_t title_frame_page = outgoing_area;
constexpr uint32_t title_frame_size = title_frame_page + 8;

// Page wait: frame words beyond the argument slots.
constexpr uint32_t wait_frame_ticks = outgoing_area;
constexpr uint32_t wait_frame_size = wait_frame_ticks + 8;

} // namespace

namespace ovl_b::records {

void copy_name(uint8_t* rdram, uint32_t destination, uint32_t name) {
    clear_bytes(rdram, destination, name_buffer_size);
    copy_bytes(rdram, destination, name, name_characters);
    for (uint32_t last = name_characters - 1; last > 0 && byte(rdram, destination + last) == ' '; --last)
        byte(rdram, destination + last) = 0;
}

} // namespace ovl_b::records

extern "C" {

// a0 the page: its title picture (owner 2, so that it goes with the page)
// and its title text in font 4.
void records_title(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(records_title, 0xC10B6000) {
        {
            const uint32_t page = bounded(low(ctx->r4), pages);
            open_frame(ctx, title_frame_size);
            frame_word(rdram, ctx, title_frame_page) = page;
            main_segment::set_sprite_arguments(rdram, ctx, word(rdram, title_pictures + title_picture_stride * page),
                                               full_screen_x, full_screen_y, title_picture_z, title_made_owner);
        }
        QUARN_CALL(picture, func_8027785C);
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = title_owner;
        call_with(rdram, ctx, func_802796A4, title_font);
        main_segment::set_text_place(rdram, ctx, truncate_to_word(read_float(rdram, title_x)),
                                     truncate_to_word(read_float(rdram, title_y)), row_z);
        set_arguments(ctx, page_text_format, title_layout, white,
                      word(rdram, title_texts + 4 * frame_word(rdram, ctx, title_frame_page)));
        QUARN_CALL(text, func_8027A374);
        close_frame(ctx, title_frame_size);
    }
}

// a0 the highlighter's flag: the page is held while the highlighter sweeps
// its rows, then until a confirm button or 120 ticks; the page's title
// pictures and texts go after it.
void records_page_wait(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(records_page_wait, 0xC10B6001) {
        {
            const uint32_t flag = low(ctx->r4);
            open_frame(ctx, wait_frame_size);
            word(rdram, page_state) = 0;
            main_segment::set_process_arguments(rdram, ctx, highlighter_name, highlighter_id, highlighter_entry,
                                                {flag, flag, 0, 0});
        }
        QUARN_CALL(highlighter, func_802740D4);
        while (as_signed(word(rdram, page_state)) < as_signed(sweep_ended)) {
            set_arguments(ctx, one_tick);
            QUARN_CALL(sweep_tick, process_sleep);
        }
        for (frame_word(rdram, ctx, wait_frame_ticks) = 0; frame_word(rdram, ctx, wait_frame_ticks) < page_ticks;
             ++frame_word(rdram, ctx, wait_frame_ticks)) {
            if (confirm_held(rdram, ctx, any_confirm)) {
                set_confirm_cue(rdram, ctx);
                QUARN_CALL(cue, func_8027BF6C);
                break;
            }
            set_arguments(ctx, one_tick);
            QUARN_CALL(page_tick, process_sleep);
        }
        set_arguments(ctx, highlighter_id, every_bit);
        QUARN_CALL(highlighter_gone, func_80275058);
        set_arguments(ctx, title_owner, every_bit);
        QUARN_CALL(pictures_gone, func_80278088);
        set_arguments(ctx, page_text_owner, every_bit);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, wait_frame_size);
    }
}

// Arguments not read; returns when the twelve pages are done, or at once
// when the screen is switched off.
void ovl_b_func_802F1614(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F1614, 0x802F1614) {
        word(rdram, started_pending) = word(rdram, records_pending);
        word(rdram, records_pending) = 0;
        if (word(rdram, screen_off_word) == screen_off)
            return;
        open_frame(ctx, frame_size);
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(reset, func_80248F58);
        call_with(rdram, ctx, func_802741B0, display_on);
        QUARN_CALL(working_copy, func_8024A6EC);
        call_with(rdram, ctx, func_802741B0, display_off);
        // Without room for the working copy there is nothing to rank.
        if (word(rdram, main_segment::record_table) != 0) {
            set_arguments(ctx, 0, backdrop_owner);
            ctx->f12.fl = backdrop_z;
            QUARN_CALL(backdrop, ovl_b_func_802F00A8);
            ctx->f12.fl = glyph_step;
            func_80279730(rdram, ctx);
            call_with(rdram, ctx, func_8027BB48);
            call_with(rdram, ctx, func_80279748, page_text_owner);
            // The ranking's own font, in the layout that has one and once it
            // is registered; the plain font otherwise.
            frame_word(rdram, ctx, frame_font) = plain_records_font;
            if (word(rdram, main_segment::alt_layout_flag) != 0) {
                set_arguments(ctx, records_font_data, records_font);
                QUARN_CALL(records_font_registered, func_80279100);
                if (low(ctx->r2) != 0)
                    frame_word(rdram, ctx, frame_font) = records_font;
            }
            set_arguments(ctx, 0);
            QUARN_CALL(first_title, records_title);
            QUARN_CALL(top_three, records_top_three);
            if (!transition_is(rdram, ctx, transition_none)) {
                QUARN_CALL(transition_panels, func_80261EBC);
                call_with(rdram, ctx, func_802741B0, display_on);
                while (!transition_is(rdram, ctx, transition_closed)) {
                    set_arguments(ctx, one_tick);
                    QUARN_CALL(transition_tick, process_sleep);
                }
                set_arguments(ctx, no_wait);
                QUARN_CALL(transition_open, func_80261DD4);
            }
            call_with(rdram, ctx, func_802741B0, display_on);
            for (frame_word(rdram, ctx, frame_page) = 0; frame_word(rdram, ctx, frame_page) < pages;
                 ++frame_word(rdram, ctx, frame_page)) {
                if (frame_word(rdram, ctx, frame_page) != 0) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_page));
                    QUARN_CALL(title, records_title);
                    if (frame_word(rdram, ctx, frame_page) == entries_page) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_font));
                        QUARN_CALL(entries, records_entries);
                    } else {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_page), frame_word(rdram, ctx, frame_font));
                        QUARN_CALL(ranking, records_ranking);
                    }
                }
                set_arguments(ctx, highlight_flag(frame_word(rdram, ctx, frame_page)));
                QUARN_CALL(page_wait, records_page_wait);
            }
            ctx->f12.fl = 0.0f;
            func_80279730(rdram, ctx);
            if (word(rdram, attract_next_is_demo) == 0) {
                set_arguments(ctx, backdrop_owner, every_bit);
                QUARN_CALL(backdrop_gone, func_8027B820);
            }
        }
        QUARN_CALL(copy_gone, func_8024A640);
        close_frame(ctx, frame_size);
    }
}
}
