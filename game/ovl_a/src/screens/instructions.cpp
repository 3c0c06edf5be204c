// The instructions screen: the rest of the match holds while four pages of
// text show in one framed box, each until a button or its time, then the
// match goes on and the processes waiting on the screen hear that it is
// over.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>
#include <ovl_a/screen_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the callees' stack arguments, the page and its next text.
constexpr uint32_t frame_size = outgoing_area + 0x08;
// Both loop counters sit in the guest frame, just above the outgoing argument area, and are read
// back from there after each resumable call instead of being held in C++ locals.
constexpr uint32_t frame_page = outgoing_area;
constexpr uint32_t frame_text = outgoing_area + 0x04;

constexpr uint32_t handshake_running = 0xFFFFFFFF;
constexpr uint32_t handshake_done = 2;
constexpr uint32_t settle_ticks = 2;
constexpr uint32_t keep_running = 0x8000;
constexpr uint32_t every_id = 0xFFFFFFFF;
// The processes that run on while the screen holds the match: the screen's
// own kind, the culling and the match camera.
constexpr uint32_t running_ids[] = {0xF9B, 0x502, 0x1400};

constexpr uint32_t box_style = 0x482;
constexpr uint32_t box_width = 348;
constexpr uint32_t box_height = 120;
constexpr float box_x = 256.0f;
constexpr float box_y = 235.0f;
constexpr float box_depth = 2.5f;
constexpr uint32_t box_made_class = 21002;
constexpr uint32_t box_flashes = 2;
constexpr uint32_t box_flash_ticks = 3;

constexpr uint32_t page_font = 6;
constexpr float text_depth = 1.0f;
constexpr uint32_t page_least_ticks = 5;
// Multiplied by the tick rate at the wait, so at 60 ticks a second a page would last at most 18 *
// 60 = 1080 ticks.
constexpr uint32_t page_seconds = 18;
constexpr uint32_t turn_cue = 148;
constexpr uint32_t turn_volume = 180;
constexpr uint32_t turn_pan = 127;
constexpr uint32_t turn_control = 2;

constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t yellow = 0xFFFFFF00;

// A page's text: its format, place, font and colour, the argument it is
// printed with, and which blinking text it is (the title, or the second).
enum class Blink : uint8_t { none, title, second };
struct Text {
    uint32_t format;
    int32_t x;
    int32_t y;
    uint32_t font;
    uint32_t colour;
    // Rows that end at the colour get 10 here and no blinking. A title spells out the 10 only to
    // reach the blink field behind it; the second text of page 1 passes 8 instead.
    uint32_t argument = 10;
    Blink blink = Blink::none;
};
constexpr uint32_t page_count = 4;
constexpr uint32_t most_texts = 8;
struct Page {
    // Must match the rows filled in below: the text loop runs to this count, not to the array's
    // size, so a page of 7 never prints its unfilled eighth entry.
    uint32_t count;
    Text texts[most_texts];
    uint32_t blinker_name;
    // Has to agree with the rows: true only where one of them is marked Blink::second, since that
    // row is what stores the second handle.
    bool second_blinks;
};
constexpr Page pages[page_count] = {
    {7,
     {{0x8033808C, 256, 268, 6, red, 10, Blink::title},
      {0x80338098, 121, 239, 4, red, 8, Blink::second},
      {0x803380A8, 296, 239, 4, white},
      {0x803380C4, 256, 217, 4, yellow},
      {0x803380E4, 256, 195, 4, white},
      {0x80338108, 256, 173, 4, yellow},
      {0x80338128, 256, 151, 4, white}},
     0x8033813C,
     true},
    {7,
     {{0x80338144, 256, 268, 6, red, 10, Blink::title},
      {0x80338158, 256, 241, 4, yellow},
      {0x80338184, 256, 224, 4, yellow},
      {0x803381A4, 256, 200, 4, white},
      {0x803381D0, 256, 183, 4, white},
      {0x803381F4, 256, 159, 4, yellow},
      {0x80338218, 256, 142, 4, yellow}},
     0x80338240,
     false},
    {7,
     {{0x80338248, 256, 268, 6, red, 10, Blink::title},
      {0x8033825C, 256, 241, 4, yellow},
      {0x80338280, 256, 224, 4, yellow},
      {0x8033829C, 256, 200, 4, white},
      {0x803382C0, 256, 183, 4, white},
      {0x803382DC, 256, 159, 4, yellow},
      {0x80338300, 256, 142, 4, yellow}},
     0x80338324,
     false},
    {8,
     {{0x8033832C, 256, 275, 6, red, 10, Blink::title},
      {0x80338340, 256, 250, 4, yellow},
      {0x80338364, 256, 233, 4, yellow},
      {0x8033838C, 256, 218, 4, yellow},
      {0x803383A8, 256, 200, 6, red, 10, Blink::second},
      {0x803383B8, 256, 176, 4, yellow},
      {0x803383E0, 256, 159, 4, yellow},
      {0x80338408, 256, 142, 4, yellow}},
     0x80338324,
     true},
};

// Unchecked lookup: page must be below page_count and k below that page's count. Pages count from
// 0 here, so index 0 is the page other comments call page 1.
const Text& text_of(uint32_t page, uint32_t k) { return pages[page].texts[k]; }

// Prepares one text but does not print it. Font, colour and place go first, through calls that
// take arguments of their own; the format and its argument are set last, so they are what the
// caller's print call finds.
void set_page_text(uint8_t* rdram, dideve_context* ctx, const Text& text) {
    call_with(rdram, ctx, func_802796A4, text.font);
    call_with(rdram, ctx, func_802796EC, text.colour);
    main_segment::set_text_place(rdram, ctx, text.x, text.y, text_depth);
    set_arguments(ctx, text.format, text.argument);
}

// Keeps the printed text's handle only if it is to blink. Plain texts need none, as the whole page
// is later removed by owner.
void keep_text(uint8_t* rdram, const Text& text, uint32_t printed) {
    if (text.blink == Blink::title)
        word(rdram, result_text) = printed;
    else if (text.blink == Blink::second)
        word(rdram, result_text_b) = printed;
}

// Pages 1 and 4 blink their second text with the title.
void set_page_blinker(uint8_t* rdram, dideve_context* ctx, uint32_t page) {
    // Passing 0 matters on pages 2 and 3: they store no second text, so result_text_b still holds
    // the one from page 1, which has already been taken off.
    set_process_arguments(rdram, ctx, pages[page].blinker_name, 0, text_blink_entry,
                          {word(rdram, result_text), pages[page].second_blinks ? word(rdram, result_text_b) : 0, 0, 0});
}

// The closing delay is in seconds and the fraction of a tick is dropped: 0.33 seconds at 50 ticks
// would be 16.5, giving 16.
uint32_t closing_ticks(uint8_t* rdram) {
    return static_cast<uint32_t>(
        truncate_to_word(read_double(rdram, closing_delay) * static_cast<double>(signed_word(rdram, tick_rate))));
}

} // namespace

extern "C" void ovl_a_func_8030E3BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030E3BC, 0x8030E3BC) {
        open_frame(ctx, frame_size);
        call_with(rdram, ctx, func_80249840, 0);
        // Set before the first sleep, so a process that runs during it already finds the screen
        // marked as running.
        word(rdram, screen_handshake) = handshake_running;
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        call_with(rdram, ctx, func_80275398, 0, keep_running);
        // An ordinary loop variable will do here, because nothing in this loop is a resumable
        // call.
        for (uint32_t id : running_ids)
            call_with(rdram, ctx, func_80275418, id, every_id);
        main_segment::set_panel_arguments(rdram, ctx, box_style, box_width, box_height, box_x, box_y, box_depth,
                                          box_made_class);
        QUARN_CALL(box, func_80266560);
        word(rdram, instructions_box) = low(ctx->r2);
        // The handle is stored even when it is 0, but the tag is written only through a real one;
        // with 0 the write would land at the tag's bare offset in low memory.
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = result_box_class;
        for (frame_word(rdram, ctx, frame_page) = 0; frame_word(rdram, ctx, frame_page) < page_count;
             frame_word(rdram, ctx, frame_page) += 1) {
            call_with(rdram, ctx, func_802796A4, page_font);
            call_with(rdram, ctx, func_80279748, result_text_owner);
            for (frame_word(rdram, ctx, frame_text) = 0;
                 frame_word(rdram, ctx, frame_text) < pages[frame_word(rdram, ctx, frame_page)].count;
                 frame_word(rdram, ctx, frame_text) += 1) {
                set_page_text(rdram, ctx,
                              text_of(frame_word(rdram, ctx, frame_page), frame_word(rdram, ctx, frame_text)));
                QUARN_CALL(page_text, func_8027A374);
                // The handle is taken from r2 straight after the print, before the next text's
                // calls can replace it.
                keep_text(rdram, text_of(frame_word(rdram, ctx, frame_page), frame_word(rdram, ctx, frame_text)),
                          low(ctx->r2));
            }
            // Comes after the text loop because it passes on the handles that loop has just
            // stored.
            set_page_blinker(rdram, ctx, frame_word(rdram, ctx, frame_page));
            QUARN_CALL(page_blinker, func_802740D4);
            word(rdram, page_blinker_process) = low(ctx->r2);
            set_arguments(ctx, settle_ticks);
            QUARN_CALL(page_settle, process_sleep);
            // The box is made once and stays up through all four pages, so it flashes only with
            // the first.
            if (frame_word(rdram, ctx, frame_page) == 0) {
                set_process_arguments(rdram, ctx, result_name::box_flash, big_message_id, box_flash_entry,
                                      {word(rdram, instructions_box), box_flashes, box_flash_ticks, 0});
                QUARN_CALL(box_flash, func_802740D4);
            }
            // Shortest and longest wait in ticks; the first is a fixed 5, the second scales with
            // the tick rate.
            set_arguments(ctx, page_least_ticks, page_seconds * word(rdram, tick_rate));
            QUARN_CALL(page_wait, func_8024CE30);
            set_cue_arguments(rdram, ctx, effects_bank, turn_cue, turn_volume, turn_pan, turn_control);
            QUARN_CALL(page_cue, func_8027BF6C);
            // Each page clears its own texts by owner and ends its own blinker, leaving just the
            // box for the next page.
            set_arguments(ctx, result_text_owner, every_id);
            QUARN_CALL(page_texts_off, func_8027A010);
            set_arguments(ctx, word(rdram, page_blinker_process), 0);
            QUARN_CALL(page_blinker_off, process_kill);
        }
        set_arguments(ctx, word(rdram, instructions_box));
        QUARN_CALL(box_off, func_80277DE0);
        call_with(rdram, ctx, func_80274DA4);
        call_with(rdram, ctx, func_80249840, 1);
        // The closing delay runs after the box is gone and before the handshake changes, so
        // whoever waits on the handshake is held for that time too.
        set_arguments(ctx, closing_ticks(rdram));
        QUARN_CALL(closing, process_sleep);
        word(rdram, screen_handshake) = handshake_done;
        close_frame(ctx, frame_size);
    }
}
