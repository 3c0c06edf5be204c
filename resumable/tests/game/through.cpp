/*
 * Exercises a call through a console address, a blocking receive and recursion. Values needed
 * after a recorded call are read back from the console stack frame rather than held in host
 * locals.
 */
#include "test_game.hpp"

#include <resumable/resumable.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace test_game;

extern "C" void func_80100300(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80100300, 0x80100300) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
        QUARN_CALL_INDIRECT(step, word(rdram, ctx->r4 + tally_step_function));
        // Receive into the frame: a0 the queue (the record itself here), a1
        // where the message goes.
        ctx->r4 = sign_extend(word(rdram, ctx->r29 + 0x18));
        ctx->r5 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x1C);
        QUARN_BLOCK(receive, test_recv);
        // With func_80100500 as the step and message 7, a sum of 0 becomes 100 and then 107.
        word(rdram, word(rdram, ctx->r29 + 0x18) + tally_sum) += word(rdram, ctx->r29 + 0x1C);
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}

extern "C" void func_80100400(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80100400, 0x80100400) {
        // The innermost level parks and returns before it opens a frame, so there is no r29
        // adjustment to undo.
        if (static_cast<uint32_t>(ctx->r4) == 0) {
            QUARN_PARK(park, test_stop);
            return;
        }
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x18);
        word(rdram, ctx->r29 + 0x10) = static_cast<uint32_t>(ctx->r4);
        ctx->r4 = sign_extend(static_cast<uint32_t>(ctx->r4) - 1);
        QUARN_CALL(deeper, func_80100400);
        // The inner calls have counted r4 down to 0, so the level comes from this call's own
        // frame. Marks are written on the way out, level 1 first.
        const uint32_t level = word(rdram, ctx->r29 + 0x10);
        word(rdram, nest_marks + level * 4) = level;
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x18);
    }
}
