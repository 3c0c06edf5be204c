// The announcer's and the crowd's calls drawn at random from the call tables
// of the overlay's data, every time they are asked for.
#include "voices.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// Uses the announcer's bank but the flags of a plain effect: 6 has neither bit 15 nor a channel
// category, so the call stays off the announcer's one-at-a-time channel that 0xE284 and its like
// select.
constexpr Voice announcer_effect_voice{commentary_bank, full_volume, effect_plain};

} // namespace

// The frame is opened first because set_drawn_call stores the flags word at sp+0x10 inside it, and
// closed only after func_8027BF6C has returned, since the callee takes that word from the stack.
// The pickers below keep the same order. Nothing remembers the last choice, so the same call can
// come twice running.
extern "C" void ovl_a_func_80303970(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303970, 0x80303970) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80333E3C, 2}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Same table, count and voice as ovl_a_func_80303970, under an entry address of its own; a change
// to one does not reach the other.
extern "C" void ovl_a_func_803039B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803039B8, 0x803039B8) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80333E3C, 2}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// The count must match the table: two words from 0x80333EB4 end at 0x80333EBC, where the table of
// ovl_a_func_80304B54 starts, so a count of 3 could draw one of its cues.
extern "C" void ovl_a_func_80303E54(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303E54, 0x80303E54) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80333EB4, 2}, crowd_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Six words, 0x80334338 up to 0x80334350, each as likely as the draw is even.
extern "C" void ovl_a_func_80303FF0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303FF0, 0x80303FF0) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80334338, 6}, quiet_crowd_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// These seven words are also the fourth-down calls of the pre-snap commentary, which plays them
// with another voice; editing an entry changes both.
extern "C" void ovl_a_func_8030433C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030433C, 0x8030433C) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80333E44, 7}, soft_call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_803046B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803046B8, 0x803046B8) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80334078, 4}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Shares its table and voice with the blowout calls of the pre-snap commentary.
extern "C" void ovl_a_func_80304700(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304700, 0x80304700) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x803342A4, 3}, aside_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Three words end at 0x803341F8, where the table of ovl_a_func_8030429C begins.
extern "C" void ovl_a_func_803047A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803047A4, 0x803047A4) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x803341EC, 3}, announcer_effect_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Five words take 20 bytes and end at 0x80334234, the start of the secured-ball calls of
// ovl_a_func_80304AA4.
extern "C" void ovl_a_func_80304924(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304924, 0x80304924) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80334220, 5}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// This table follows directly on the ten calls of ovl_a_func_8030496C (0x80334268 + 40 =
// 0x80334290) and ends where the one at 0x803342A4 begins.
extern "C" void ovl_a_func_803049F4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803049F4, 0x803049F4) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80334290, 5}, call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Four words, ending at 0x80334220 where the table of ovl_a_func_80304924 starts.
extern "C" void ovl_a_func_80304B0C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304B0C, 0x80304B0C) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80334210, 4}, chatter_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Six words from 0x80333EBC end at 0x80333ED4, the first of the two tackle calls of
// ovl_a_func_80304148.
extern "C" void ovl_a_func_80304B54(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304B54, 0x80304B54) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80333EBC, 6}, soft_call_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// Only two words lie here before the table of ovl_a_func_80304B0C at 0x80334210.
extern "C" void ovl_a_func_80304B9C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304B9C, 0x80304B9C) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80334208, 2}, loud_chatter_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_80306118(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80306118, 0x80306118) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x803379B4, 3}, reaction_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// The longest table of these pickers: ten words, 0x80333E70 up to 0x80333E98.
extern "C" void ovl_a_func_80306160(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80306160, 0x80306160) {
        open_frame(ctx, cue_frame_size);
        set_drawn_call(rdram, ctx, {0x80333E70, 10}, reaction_voice);
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}
