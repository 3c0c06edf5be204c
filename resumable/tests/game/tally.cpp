/*
 * Steps a tally record and sums the results, with a park in the middle of each step where a run
 * can be frozen. func_80100100 does the step and hands the count back in r2; the other two call it
 * and keep the record's address in their console stack frame, so that it is still there after a
 * resume.
 */
#include "test_game.hpp"

#include <resumable/resumable.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace test_game;

extern "C" void func_80100100(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80100100, 0x80100100) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x18);
        word(rdram, ctx->r29 + 0x10) = static_cast<uint32_t>(ctx->r16);
        ctx->r16 = ctx->r4;
        // Counted before the park, so a resume must not run this again: from count 2 a step gives
        // (2 + 1) * 3 = 9, while a repeated increment would give 12.
        word(rdram, ctx->r16 + tally_count) += 1;
        QUARN_PARK(park, test_stop);
        word(rdram, ctx->r16 + tally_count) *= 3;
        ctx->r2 = word(rdram, ctx->r16 + tally_count);
        ctx->r16 = sign_extend(word(rdram, ctx->r29 + 0x10));
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x18);
    }
}

extern "C" void func_80100200(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80100200, 0x80100200) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
        QUARN_CALL(first, func_80100100);
        word(rdram, word(rdram, ctx->r29 + 0x18) + tally_sum) += static_cast<uint32_t>(ctx->r2);
        ctx->r4 = sign_extend(word(rdram, ctx->r29 + 0x18));
        QUARN_CALL(second, func_80100100);
        // Starting from count 2 and sum 0, the two steps return 9 and 30, which leaves the sum at
        // 39.
        word(rdram, word(rdram, ctx->r29 + 0x18) + tally_sum) += static_cast<uint32_t>(ctx->r2);
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}

extern "C" void func_80100500(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80100500, 0x80100500) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
        QUARN_CALL(step, func_80100100);
        word(rdram, word(rdram, ctx->r29 + 0x18) + tally_sum) += 100;
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}
