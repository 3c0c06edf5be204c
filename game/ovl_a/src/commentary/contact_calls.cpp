// Calls a moment after a contact: the first hit between opposing players,
// a catch that did not happen, and the tackle, each from a short process
// of its own so that the call comes a few ticks later, or after the
// runner's commentary has finished.
#include "commentary.hpp"

#include <ovl_a/commentary_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::commentary;

namespace {

constexpr int32_t last_hit_call = 10;
constexpr uint32_t hit_call_delay = 20;
constexpr Voice hit_voice{commentary_bank, 240, announcer_aside};

constexpr uint32_t missed_catch_delay = 19;

constexpr uint32_t snap_holder_role = 5;
constexpr uint32_t holder_tackle_delay = 5;
constexpr uint32_t named_tackle_delay = 7;
constexpr uint32_t plain_tackle_delay = 10;
constexpr Voice tackle_voice{third_bank, full_volume, announcer_aside};

bool runner_commentary_running(uint8_t* rdram, dideve_context* ctx) {
    return call_with(rdram, ctx, func_80274DD4, runner_commentary_id, any_id) != 0;
}

// The plain tackle calls: two tables for selectors 0 and 1, silence for
// any other.
bool set_plain_tackle_call(uint8_t* rdram, dideve_context* ctx, uint32_t selector) {
    if (selector > 1)
        return false;
    set_drawn_call(rdram, ctx, selector == 0 ? CallTable{0x80333EDC, 6} : CallTable{0x80333EF4, 18}, loud_aside_voice);
    return true;
}

// The tackle's call process for a0-a2; false when a0 is not the carrier.
bool set_tackle_process(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t selector = low(ctx->r5);
    const int32_t cue = as_signed(low(ctx->r6));
    if (word(rdram, record + player::index) != word(rdram, ball_carrier))
        return false;
    if (word(rdram, record + player::mode) == snap_holder_role)
        set_commentary_process(rdram, ctx, holder_tackle_name, 0, 0x80305F70);
    else if (cue >= 1)
        set_commentary_process(rdram, ctx, tackle_name, 0, 0x80305FC0, static_cast<uint32_t>(cue));
    else
        set_commentary_process(rdram, ctx, tackle_name, 0, 0x8030603C, selector);
    return true;
}

} // namespace

// The first hit of the load starts its call; later hits say nothing.
extern "C" void ovl_a_func_80304BE4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304BE4, 0x80304BE4) {
        open_frame(ctx, frame_size);
        if (word(rdram, hit_call_done) == 0) {
            word(rdram, hit_call_done) = 1;
            if (signed_word(rdram, hit_call_index) > last_hit_call)
                word(rdram, hit_call_index) = 0;
            set_commentary_process(rdram, ctx, hit_call_name, 0, 0x80304C54);
            QUARN_CALL(start, func_802740D4);
        }
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_80304C54(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304C54, 0x80304C54) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, hit_call_delay);
        QUARN_CALL(delay, process_sleep);
        if (word(rdram, play_state) <= 1) {
            set_arguments(ctx, 0);
            QUARN_CALL(end, func_80273D04);
        }
        {
            const uint32_t index = word(rdram, hit_call_index);
            word(rdram, hit_call_index) = index + 1;
            set_call(rdram, ctx, hit_voice, word(rdram, hit_calls + 4 * index));
        }
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_80304614(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304614, 0x80304614) {
        open_frame(ctx, frame_size);
        set_commentary_process(rdram, ctx, missed_catch_name, 0, 0x80304650);
        QUARN_CALL(start, func_802740D4);
        close_frame(ctx, frame_size);
    }
}

// A pass its target did not end up holding.
extern "C" void ovl_a_func_80304650(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304650, 0x80304650) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, missed_catch_delay);
        QUARN_CALL(delay, process_sleep);
        if (word(rdram, ball_carrier) != word(rdram, ball_target)) {
            set_drawn_call(rdram, ctx, {0x80334088, 2}, call_voice);
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, frame_size);
    }
}

// a0: a player record, a1: the plain call's selector, a2: the named call's
// cue. Only the ball carrier's tackle is called.
extern "C" void ovl_a_func_80305ED8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80305ED8, 0x80305ED8) {
        open_frame(ctx, frame_size);
        if (set_tackle_process(rdram, ctx)) {
            QUARN_CALL(start, func_802740D4);
        }
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_80305F70(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80305F70, 0x80305F70) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, holder_tackle_delay);
        QUARN_CALL(delay, process_sleep);
        set_drawn_call(rdram, ctx, {0x80333F3C, 12}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}

// Argument word 0: the cue, made once the play is over and the runner's
// commentary has finished.
extern "C" void ovl_a_func_80305FC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80305FC0, 0x80305FC0) {
        open_frame(ctx, frame_size);
        kept(rdram, ctx) = word(rdram, low(ctx->r4));
        set_arguments(ctx, named_tackle_delay);
        QUARN_CALL(delay, process_sleep);
        while (runner_commentary_running(rdram, ctx)) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_runner, process_sleep);
        }
        if (word(rdram, play_state) != phase_over) {
            set_arguments(ctx, 0);
            QUARN_CALL(end, func_80273D04);
        }
        set_call(rdram, ctx, tackle_voice, kept(rdram, ctx));
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}

// Argument word 0: the selector of the plain call.
extern "C" void ovl_a_func_8030603C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030603C, 0x8030603C) {
        open_frame(ctx, frame_size);
        kept(rdram, ctx) = word(rdram, low(ctx->r4));
        while (runner_commentary_running(rdram, ctx)) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_runner, process_sleep);
        }
        set_arguments(ctx, plain_tackle_delay);
        QUARN_CALL(delay, process_sleep);
        if (word(rdram, play_state) != phase_over) {
            set_arguments(ctx, 0);
            QUARN_CALL(end, func_80273D04);
        }
        if (set_plain_tackle_call(rdram, ctx, kept(rdram, ctx))) {
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, frame_size);
    }
}
