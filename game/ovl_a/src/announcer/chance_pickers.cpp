// Calls the announcer makes only now and then: a draw of 100 first, and the
// call only below the picker's threshold.
#include "voices.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t first_down_comment = 150;
constexpr uint32_t big_hit_comment = 151;

// The bound is inclusive: draws of 100 run from 0 to 99, so a highest of 24 lets 25 of the 100
// values through.
bool chance(uint8_t* rdram, dideve_context* ctx, uint32_t highest) { return draw(rdram, ctx, percent) <= highest; }

} // namespace

extern "C" void ovl_a_func_8030429C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030429C, 0x8030429C) {
        open_frame(ctx, cue_frame_size);
        // A failed chance makes no second draw; only a passed one goes on to draw the table entry,
        // so the number of draws taken depends on the outcome.
        if (chance(rdram, ctx, 24)) {
            set_drawn_call(rdram, ctx, {0x803341F8, 4}, chatter_voice);
            QUARN_CALL(call, func_8027BF6C);
        }
        // Outside the branch, so the frame is given back whether or not a call was made.
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_803042F8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803042F8, 0x803042F8) {
        open_frame(ctx, cue_frame_size);
        // Passes for 0 to 34, 35 values in 100. The cue is fixed, so no second draw follows.
        if (chance(rdram, ctx, 34)) {
            set_call(rdram, ctx, chatter_voice, first_down_comment);
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_80304384(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304384, 0x80304384) {
        open_frame(ctx, cue_frame_size);
        if (chance(rdram, ctx, 34)) {
            set_call(rdram, ctx, loud_aside_voice, big_hit_comment);
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

// Same odds, voice and cue as ovl_a_func_80304384; the two must be changed together to stay alike.
extern "C" void ovl_a_func_803043C8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803043C8, 0x803043C8) {
        open_frame(ctx, cue_frame_size);
        if (chance(rdram, ctx, 34)) {
            set_call(rdram, ctx, loud_aside_voice, big_hit_comment);
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

extern "C" void ovl_a_func_80304748(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304748, 0x80304748) {
        open_frame(ctx, cue_frame_size);
        // Passes for 45 values in 100, then picks one of six words, so a given entry comes up
        // about 7 or 8 times in 100.
        if (chance(rdram, ctx, 44)) {
            set_drawn_call(rdram, ctx, {0x80333F6C, 6}, call_voice);
            QUARN_CALL(call, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

// A tackle's sound: now and then the crowd's thud from the left, otherwise
// the announcer's word on it.
extern "C" void ovl_a_func_80304148(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304148, 0x80304148) {
        open_frame(ctx, cue_frame_size);
        // A strict comparison, unlike chance: 0 to 29 pass, exactly 30 in 100.
        if (draw(rdram, ctx, percent) < 30)
            set_call(rdram, ctx, {crowd_bank, full_volume, effect_first}, 38, 38);
        else
            set_drawn_call(rdram, ctx, {0x80333ED4, 2}, call_voice);
        // One call serves both branches, as each has set the full arguments by now.
        QUARN_CALL(call, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}
