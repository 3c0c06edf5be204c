/*
 * Runs the game's processes and its receiver as resumable functions. Whatever must outlast a call
 * that sleeps lives in the console stack frame or in saved registers, not in C++ locals, so a
 * thread re-created from RAM and its register file can go on from the recorded site. Both kinds of
 * process reach process_sleep through func_80000440, one directly and one through an address in
 * its record.
 */
#include "threads_game.hpp"

#include <resumable/resumable.hpp>

#include <divederirid/message_queues.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace threads_game;

extern "C" void func_80000420(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80000420, 0x80000420) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
        for (;;) {
            // Reloaded on every turn, because process_sleep leaves r4 at 0.
            ctx->r4 = sign_extend(word(rdram, ctx->r29 + 0x18));
            QUARN_CALL(step, func_80000440);
            word(rdram, word(rdram, ctx->r29 + 0x18) + process_steps) += 1;
        }
    }
}

extern "C" void func_80000440(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80000440, 0x80000440) {
        // Frame: sp+0x18 the caller's s0, sp+0x1C this step's value, sp+0x20
        // the process.
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x28);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r16);
        word(rdram, ctx->r29 + 0x20) = static_cast<uint32_t>(ctx->r4);
        ctx->r16 = sign_extend(word(rdram, ctx->r4 + process_total));
        // The process address is cut to 32 bits before the shift: 0x80200000 gives 0x08020000,
        // where the sign-extended register would bring in ones from above.
        word(rdram, ctx->r29 + 0x1C) = word(rdram, ctx->r4 + process_total) * 33u + word(rdram, frame) +
                                       (static_cast<uint32_t>(ctx->r4) >> 4) + word(rdram, seed);
        word(rdram, ctx->r4 + process_total) = word(rdram, ctx->r29 + 0x1C);
        QUARN_CALL(sleep, process_sleep);
        // Woken a frame later: the frame and s0 carry what came before.
        word(rdram, word(rdram, ctx->r29 + 0x20) + process_mix) ^=
            word(rdram, ctx->r29 + 0x1C) + static_cast<uint32_t>(ctx->r16) + word(rdram, frame) * 7u;
        // s0 goes back before the stack pointer moves, since its slot is addressed through r29.
        ctx->r16 = sign_extend(word(rdram, ctx->r29 + 0x18));
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x28);
    }
}

extern "C" void process_sleep(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(process_sleep, 0x80000460) {
        ctx->r4 = 0; // the calling thread
        QUARN_PARK(stop, test_stop_self);
    }
}

extern "C" void func_80000480(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80000480, 0x80000480) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
        for (;;) {
            ctx->r4 = sign_extend(word(rdram, ctx->r29 + 0x18));
            QUARN_CALL(deeper, func_800004A0);
        }
    }
}

extern "C" void func_800004A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800004A0, 0x800004A0) {
        // Frame: sp+0x18 the process.
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r4);
        // Added before the call, so it is already in RAM while the process is parked; resuming
        // must not run this line again.
        word(rdram, ctx->r4 + process_steps) += 3;
        // r4 still holds the process here, which the step takes as its argument.
        QUARN_CALL_INDIRECT(via, word(rdram, ctx->r4 + process_step_function));
        word(rdram, word(rdram, ctx->r29 + 0x18) + process_mix) += word(rdram, frame);
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}

extern "C" void func_800004C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800004C0, 0x800004C0) {
        // Frame: sp+0x18 the message.
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        for (;;) {
            ctx->r4 = sign_extend(word(rdram, receiver_queue));
            ctx->r5 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x18);
            ctx->r6 = OS_MESG_BLOCK;
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            // Depends on order: from 0, messages 1 then 2 give 33, but 2 then 1 give 63, so a
            // lost, repeated or swapped message shows up in RAM.
            word(rdram, receiver_mix) = word(rdram, receiver_mix) * 31u + word(rdram, ctx->r29 + 0x18);
        }
    }
}
