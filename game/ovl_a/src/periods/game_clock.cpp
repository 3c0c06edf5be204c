// The game clock of one period: it counts the period's minutes down a tick
// at a time while the ball is in play, a second of 24 ticks (shorter early
// in a play and 20 in the last half minute of each half, with a warning
// tick every other second), credits the seconds to the side with the ball
// and ends at zero. A clock saved with a checkpoint is put back by the
// product's hook, which reads and writes the running count in s0.
#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/match_hooks.hpp>
#include <ovl_a/period_names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t period_length_rule = 1;
constexpr uint32_t sub_second = 0xFF;
constexpr uint32_t seconds_field = 0xFF00;
constexpr uint32_t one_second = 0x100;
constexpr uint32_t one_minute = 0x10000;
// 59 seconds and a first second of 15 ticks.
constexpr uint32_t minute_turnover = 0x3B0E;
constexpr uint32_t minutes_and_seconds = 0xFFFF00;
constexpr uint32_t last_half_minute = 0x1F00;
constexpr uint32_t every_other_second = 0x100;
constexpr uint32_t closing_second_ticks = 0x13;
constexpr uint32_t second_ticks = 23;
constexpr int32_t early_seconds = 18;
constexpr uint32_t second_quarter = 1;
constexpr uint32_t fourth_quarter = 3;
constexpr uint32_t possession_seconds = 0x00;

struct Cue {
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t flags;
};
constexpr Cue warning_tick{0x24, 0xFF, 0x7F, 2};

// The frame: the cue's stack arguments and the caller's s0, which holds the
// running count.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_saved_s0 = outgoing_area;

uint32_t count(dideve_context* ctx) { return low(ctx->r16); }
void set_count(dideve_context* ctx, uint32_t value) { ctx->r16 = sign_extend(value); }

bool running(uint8_t* rdram) { return word(rdram, clock_word_b9cc) != 0 && word(rdram, game_phase) != 0; }

void credit_second(uint8_t* rdram) {
    word(rdram, catch_reset_count) += 1;
    team_stat(rdram, word(rdram, offense_team), possession_seconds) += 1;
}

// One tick off the count; true when the second that ends asks for the
// warning tick. A count put back at 0:00 by a checkpoint has nothing left
// to take off: the minute's turnover would wrap it round to 255 minutes.
bool tick_down(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t c = count(ctx);
    if (c == 0)
        return false;
    if ((c & sub_second) != 0) {
        set_count(ctx, c - 1);
        return false;
    }
    if ((c & seconds_field) != 0) {
        credit_second(rdram);
        const uint32_t shown = word(rdram, game_clock) & minutes_and_seconds;
        const uint32_t period = word(rdram, period_index);
        const bool closing = shown <= last_half_minute && (period == second_quarter || period == fourth_quarter);
        uint32_t ticks = second_ticks;
        if (closing)
            ticks = closing_second_ticks;
        else if (as_signed(word(rdram, catch_reset_count)) < early_seconds)
            ticks = word(rdram, early_second_ticks);
        set_count(ctx, ((c - one_second) & ~sub_second) | (ticks & sub_second));
        return closing && (shown & every_other_second) != 0;
    }
    credit_second(rdram);
    set_count(ctx, (c - one_minute) | minute_turnover);
    return false;
}

} // namespace

extern "C" void ovl_a_func_80303644(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303644, 0x80303644) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low(ctx->r16);
        {
            const uint32_t mode = call_with(rdram, ctx, func_8025A26C);
            set_count(ctx, call_with(rdram, ctx, func_8025F098, mode, period_length_rule));
        }
        word(rdram, game_clock) = count(ctx);
        while (count(ctx) != 0) {
            quarn_checkpoint_clock(rdram, ctx);
            if (running(rdram)) {
                if (tick_down(rdram, ctx)) {
                    set_cue_arguments(rdram, ctx, menu_bank_name, warning_tick.cue, warning_tick.volume,
                                      warning_tick.pan, warning_tick.flags);
                    QUARN_CALL(warning, func_8027BF6C);
                }
                word(rdram, game_clock) = count(ctx);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        close_frame(ctx, frame_size);
    }
}
