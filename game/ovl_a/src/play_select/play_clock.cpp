// The play clock: counts the seconds of the play selection down on screen,
// one blinking number at a time, standing still while the controller help
// panel is up, and ends the selection once it has shown 0.
#include "../ovl_a_code.hpp"

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_count = 0x20;
constexpr uint32_t frame_x = 0x24;
constexpr uint32_t frame_y = 0x28;

constexpr uint32_t text_owner = 0x50;
constexpr uint32_t text_font = 6;
constexpr float text_depth = 1.0f;
constexpr uint32_t text_colour = 0xFFFF0000;
constexpr uint32_t text_mode = 10;
constexpr uint32_t blinker_id = 0xF10;
constexpr uint32_t tick_cue = 0x24;
constexpr uint32_t tick_control = 6;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_pan = 0x7F;
constexpr int32_t panel_up = 9;
constexpr uint32_t last_second_extra = 25;
constexpr uint32_t all = 0xFFFFFFFF;

// Read as signed so that the step below zero shows: taking 1 from 0 stores 0xFFFFFFFF, which reads
// as -1 and ends the loop.
int32_t count(uint8_t* rdram, dideve_context* ctx) { return as_signed(frame_word(rdram, ctx, frame_count)); }

void set_number_text(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80279748, text_owner);
    main_segment::set_text_place(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_x)),
                                 as_signed(frame_word(rdram, ctx, frame_y)), text_depth);
    call_with(rdram, ctx, func_802796A4, text_font);
    call_with(rdram, ctx, func_802796EC, text_colour);
    // Set last, since the calls above take their own arguments through the same registers; these
    // three are left for the func_8027A374 call that follows in the process.
    set_arguments(ctx, play_clock_format, text_mode, frame_word(rdram, ctx, frame_count));
}

// Two seconds a number, the last one 25 ticks longer.
uint32_t number_ticks(uint8_t* rdram, dideve_context* ctx) {
    // With a tick_rate of 60 each number stays 120 ticks, and the 0 stays 145.
    const uint32_t ticks = 2 * word(rdram, tick_rate);
    return count(rdram, ctx) == 0 ? ticks + last_second_extra : ticks;
}

} // namespace

// a0: the argument block {seconds, x, y}; a negative count ends the
// selection at once.
extern "C" void ovl_a_func_803336A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803336A0, 0x803336A0) {
        open_frame(ctx, frame_size);
        // Cleared before the first wait, so that a 1 left by an earlier selection does not end
        // this one in the play-select processes.
        half(rdram, play_select_done) = 0;
        {
            // Copied to the frame before any other call, because a0 is reused for the arguments of
            // every call below.
            const uint32_t block = low(ctx->r4);
            frame_word(rdram, ctx, frame_count) = word(rdram, block);
            frame_word(rdram, ctx, frame_x) = word(rdram, block + 4);
            frame_word(rdram, ctx, frame_y) = word(rdram, block + 8);
        }
        // A count of 3 makes four passes, for 3, 2, 1 and 0.
        while (count(rdram, ctx) >= 0) {
            set_number_text(rdram, ctx);
            QUARN_CALL(number, func_8027A374);
            word(rdram, play_clock_text) = low(ctx->r2);
            set_process_arguments(rdram, ctx, play_clock_name, blinker_id, text_blink_entry,
                                  {word(rdram, play_clock_text), 0, 0, 0});
            QUARN_CALL(blinker, func_802740D4);
            word(rdram, play_clock_blinker) = low(ctx->r2);
            set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, tick_cue, cue_volume, cue_pan, tick_control);
            QUARN_CALL(tick_sound, func_8027BF6C);
            // Polled a tick at a time with the number already on screen. The panel is looked at
            // only here, so one opened during the long sleep below does not stretch that number;
            // if it is still up, it holds the next one.
            while (signed_word(rdram, help_panel_count) >= panel_up) {
                set_arguments(ctx, 1);
                QUARN_CALL(panel_wait, process_sleep);
            }
            set_arguments(ctx, number_ticks(rdram, ctx));
            QUARN_CALL(second, process_sleep);
            frame_word(rdram, ctx, frame_count) -= 1;
            set_arguments(ctx, text_owner, all);
            QUARN_CALL(number_off, func_8027A010);
            set_arguments(ctx, word(rdram, play_clock_blinker), 0);
            // Each pass starts its own blinker, so the old one has to go before the next number or
            // they would pile up.
            QUARN_CALL(blinker_off, process_kill);
        }
        half(rdram, play_select_done) = 1;
        close_frame(ctx, frame_size);
    }
}
