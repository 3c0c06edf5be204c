// The closing screens after a championship: pages of texts beside the
// season's rating, turned after eight seconds or, after two, by a button. The
// higher screen (a rating of 900 or more) and the other run one flow of
// their own, with each screen's background, panel, pages and colours.
#include "season_code.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;

namespace {

struct Closing {
    uint32_t background;
    uint32_t panel_flags, panel_width, panel_height;
    float panel_x, panel_y;
    uint32_t pages, lines;
    uint32_t texts; // page by page, `lines` addresses a page
    int32_t text_x, first_line_y;
    uint32_t line_colour;
    uint32_t rating_from_page;
};

constexpr Closing screens[] = {
    {0x0A0004DA, 0x181, 350, 70, 256.0f, 150.0f, 4, 4, 0x8032EB28, 90, 170, 0xFFFFFF00, 0},
    {0x0A0004DB, 0x181, 260, 110, 150.0f, 140.0f, 5, 8, 0x8032EB78, 28, 180, 0xFFFFFFFF, 2},
};
constexpr uint32_t higher_screen = 0;
constexpr uint32_t other_screen = 1;
constexpr uint32_t most_texts = 5 * 8;

constexpr uint32_t line_mode = 8;
constexpr uint32_t rating_mode = 10;
constexpr int32_t line_step = 19;
constexpr float text_z = 5.0f;
constexpr float panel_z = 10.0f;
constexpr float background_y = 384.0f;
constexpr float background_z = 2.4f;
constexpr uint32_t image_owner = 20031;
constexpr uint32_t text_owner = 5;
constexpr uint32_t font = 9;
constexpr uint32_t rating_panel_flags = 0x281;
constexpr uint32_t rating_panel_width = 120;
constexpr uint32_t rating_panel_height = 30;
constexpr float rating_panel_x = 390.0f;
constexpr float rating_panel_y = 45.0f;
constexpr int32_t rating_x = 390;
constexpr int32_t rating_y = 40;
constexpr uint32_t short_seconds = 2;
constexpr uint32_t long_seconds = 8;
constexpr uint32_t any_button = 0xF0F0;

// Frame: the calls' argument slots, the rating, the screen, the page and
// text being worked on, the ticks on the page, the rating's text and one
// text handle a line of every page.
constexpr uint32_t frame_rating = outgoing_area;
constexpr uint32_t frame_screen = frame_rating + 4;
constexpr uint32_t frame_page = frame_rating + 8;
constexpr uint32_t frame_text = frame_rating + 12;
constexpr uint32_t frame_ticks = frame_rating + 16;
constexpr uint32_t frame_rating_text = frame_rating + 20;
constexpr uint32_t frame_handles = frame_rating + 24;
constexpr uint32_t frame_size = frame_handles + 4 * most_texts;

const Closing& screen_of(uint8_t* rdram, dideve_context* ctx) {
    return screens[frame_word(rdram, ctx, frame_screen) & 1];
}

void set_background(uint8_t* rdram, dideve_context* ctx, const Closing& screen) {
    set_arguments(ctx, screen.background, float_bits(0.0f), float_bits(background_y), float_bits(background_z));
    set_stack_arguments(rdram, ctx, {image_owner});
}

void set_first_panel(uint8_t* rdram, dideve_context* ctx, const Closing& screen) {
    main_segment::set_panel_arguments(rdram, ctx, screen.panel_flags, screen.panel_width, screen.panel_height,
                                      screen.panel_x, screen.panel_y, panel_z, image_owner);
}

void choose_text_style(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80279748, text_owner);
    ctx->f12.fl = 0.0f;
    func_80279730(rdram, ctx);
    call_with(rdram, ctx, func_802796A4, font);
}

// The next text to print, from frame_text on; false when every one is
// printed. An empty line keeps a null handle.
bool next_line(uint8_t* rdram, dideve_context* ctx, const Closing& screen) {
    for (uint32_t& text = frame_word(rdram, ctx, frame_text); text < screen.pages * screen.lines; ++text) {
        const uint32_t address = word(rdram, screen.texts + 4 * text);
        frame_word(rdram, ctx, frame_handles + 4 * text) = 0;
        if (address == 0)
            continue;
        const int32_t line = static_cast<int32_t>(text % screen.lines);
        main_segment::set_text_place(rdram, ctx, screen.text_x, screen.first_line_y - line_step * line, text_z);
        set_arguments(ctx, season_line_format, line_mode, screen.line_colour, address);
        return true;
    }
    return false;
}

void set_rating_arguments(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_802796A4, font);
    call_with(rdram, ctx, func_80279748, text_owner);
    main_segment::set_text_place(rdram, ctx, rating_x, rating_y, text_z);
    const uint64_t bits = std::bit_cast<uint64_t>(as_signed(frame_word(rdram, ctx, frame_rating)) * 0.1);
    set_arguments(ctx, rating_format, rating_mode, static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits));
}

// A printed line's handle; lines of pages after the first start hidden.
void keep_line(uint8_t* rdram, dideve_context* ctx, const Closing& screen) {
    const uint32_t text = frame_word(rdram, ctx, frame_text)++;
    frame_word(rdram, ctx, frame_handles + 4 * text) = low(ctx->r2);
    if (text / screen.lines != 0)
        call_with(rdram, ctx, func_8027A840, low(ctx->r2));
}

// The rating's handle; hidden until its page on the lower screen.
void keep_rating(uint8_t* rdram, dideve_context* ctx, const Closing& screen) {
    frame_word(rdram, ctx, frame_rating_text) = low(ctx->r2);
    if (screen.rating_from_page != 0)
        call_with(rdram, ctx, func_8027A840, low(ctx->r2));
}

// Shows the texts of the page and hides the others' (the rating's text too
// before the screen's page for it).
void show_page(uint8_t* rdram, dideve_context* ctx, const Closing& screen) {
    const uint32_t page = frame_word(rdram, ctx, frame_page);
    for (uint32_t text = 0; text < screen.pages * screen.lines; ++text) {
        const uint32_t object = frame_word(rdram, ctx, frame_handles + 4 * text);
        if (object != 0)
            call_with(rdram, ctx, text / screen.lines == page ? func_8027A918 : func_8027A840, object);
    }
    call_with(rdram, ctx, page >= screen.rating_from_page ? func_8027A918 : func_8027A840,
              frame_word(rdram, ctx, frame_rating_text));
}

// After a tick on the page: whether the page ends.
bool page_ends(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t ticks = ++frame_word(rdram, ctx, frame_ticks);
    const uint32_t second = word(rdram, boot::tick_rate);
    if (ticks > long_seconds * second)
        return true;
    return ticks > short_seconds * second && (call_with(rdram, ctx, func_80276ED8) & any_button) != 0;
}

void start_screen(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t rating = low(ctx->r4);
    const uint32_t screen = low(ctx->r5);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_rating) = rating;
    frame_word(rdram, ctx, frame_screen) = screen;
    frame_word(rdram, ctx, frame_text) = 0;
}

} // namespace

extern "C" {

// The shared flow: a0 = rating, a1 = the screen (0 the higher one, 1 the
// other).
void season_closing_screen(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(season_closing_screen, 0xC10B0000) {
        start_screen(rdram, ctx);
        QUARN_CALL(clear_wipe, func_8026208C);
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, 2);
        QUARN_CALL(wipe_closed, func_80261CA0);
        if (low(ctx->r2) != 0) {
            QUARN_CALL(rebuild_wipe, func_80261EBC);
        }
        call_with(rdram, ctx, func_802741B0, 1);
        set_background(rdram, ctx, screen_of(rdram, ctx));
        QUARN_CALL(background, func_8027B528);
        choose_text_style(rdram, ctx);
        set_first_panel(rdram, ctx, screen_of(rdram, ctx));
        QUARN_CALL(panel, func_80266560);
        while (next_line(rdram, ctx, screen_of(rdram, ctx))) {
            QUARN_CALL(line, func_8027A374);
            keep_line(rdram, ctx, screen_of(rdram, ctx));
        }
        main_segment::set_panel_arguments(rdram, ctx, rating_panel_flags, rating_panel_width, rating_panel_height,
                                          rating_panel_x, rating_panel_y, panel_z, image_owner);
        QUARN_CALL(rating_panel, func_80266560);
        set_rating_arguments(rdram, ctx);
        QUARN_CALL(rating, func_8027A374);
        keep_rating(rdram, ctx, screen_of(rdram, ctx));
        set_arguments(ctx, 1);
        QUARN_CALL(fade_in, func_80261DD4);
        for (frame_word(rdram, ctx, frame_page) = 0; frame_word(rdram, ctx, frame_page) < screen_of(rdram, ctx).pages;
             ++frame_word(rdram, ctx, frame_page)) {
            show_page(rdram, ctx, screen_of(rdram, ctx));
            frame_word(rdram, ctx, frame_ticks) = 0;
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
            } while (!page_ends(rdram, ctx));
        }
        QUARN_CALL(fade_out, func_80261CB4);
        call_with(rdram, ctx, func_802741B0, 0);
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        QUARN_CALL(images_gone, func_80278504);
        QUARN_CALL(backgrounds_gone, func_8027B84C);
        close_frame(ctx, frame_size);
    }
}

// a0 = rating (900 or more).
void ovl_b_func_8030052C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030052C, 0x8030052C) {
        ctx->r5 = higher_screen;
        QUARN_CALL(screen, season_closing_screen);
    }
}

// a0 = rating (below 900).
void ovl_b_func_80300858(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80300858, 0x80300858) {
        ctx->r5 = other_screen;
        QUARN_CALL(screen, season_closing_screen);
    }
}
}
