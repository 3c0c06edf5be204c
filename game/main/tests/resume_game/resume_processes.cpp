/*
 * Supplies small guest routines that the dispatcher runs as processes and that can be parked
 * inside a call and later resumed there. What a body needs after a call is kept in its console
 * stack frame or in the register file, not in a C++ local, because those two are what a save state
 * puts back. One process loops over a step that sleeps a tick, one calls a routine described by a
 * block, and one sleeps before it kills another process. The section at the end ties the bodies to
 * their console addresses.
 */
#include "resume_processes.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

using dideve::sign_extend;
using dideve::memory::word;
using namespace resume_game;

extern "C" void resume_worker(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(resume_worker, 0x807F0000) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = word(rdram, ctx->r4);
        for (;;) {
            // Reloaded each round, since the step leaves its sleep argument in a0.
            ctx->r4 = sign_extend(word(rdram, ctx->r29 + 0x18));
            QUARN_CALL(step, resume_step);
            word(rdram, word(rdram, ctx->r29 + 0x18) + state_steps) += 1;
        }
    }
}

// Mixes values held in three places across the sleep, so a register, frame word or state word lost
// in a restore changes RAM. With block 0x806F0400, total 0 and retrace count 1, the value is
// 0x0806F041; woken at count 2, mix is XORed with 0x0806F041 + 0 + 14 = 0x0806F04F.
extern "C" void resume_step(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(resume_step, 0x807F0040) {
        // Frame: sp+0x18 the caller's s0, sp+0x1C this step's value, sp+0x20
        // the state block.
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x28);
        word(rdram, ctx->r29 + 0x18) = static_cast<uint32_t>(ctx->r16);
        word(rdram, ctx->r29 + 0x20) = static_cast<uint32_t>(ctx->r4);
        // s0 keeps the total from before the update below, so this read must come before the
        // store.
        ctx->r16 = sign_extend(word(rdram, ctx->r4 + state_total));
        word(rdram, ctx->r29 + 0x1C) = word(rdram, ctx->r4 + state_total) * 33u +
                                       word(rdram, main_segment::retrace_count) + (static_cast<uint32_t>(ctx->r4) >> 4);
        word(rdram, ctx->r4 + state_total) = word(rdram, ctx->r29 + 0x1C);
        ctx->r4 = 1;
        QUARN_CALL(sleep, process_sleep);
        // Woken a frame later: the frame and s0 carry what came before.
        word(rdram, word(rdram, ctx->r29 + 0x20) + state_mix) ^= word(rdram, ctx->r29 + 0x1C) +
                                                                 static_cast<uint32_t>(ctx->r16) +
                                                                 word(rdram, main_segment::retrace_count) * 7u;
        ctx->r16 = sign_extend(word(rdram, ctx->r29 + 0x18));
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x28);
    }
}

// A process that calls one routine. Its argument word 0 is a block: the
// routine's address, a0-a3 and the word at sp+0x10.
extern "C" void resume_call(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(resume_call, 0x807F0080) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        {
            const uint32_t block = word(rdram, static_cast<uint32_t>(ctx->r4));
            word(rdram, ctx->r29 + 0x18) = block;
            // The fifth argument goes on the stack, above the 16 bytes the convention sets aside
            // for a0-a3.
            word(rdram, ctx->r29 + 0x10) = word(rdram, block + 20);
            ctx->r4 = sign_extend(word(rdram, block + 4));
            ctx->r5 = sign_extend(word(rdram, block + 8));
            ctx->r6 = sign_extend(word(rdram, block + 12));
            ctx->r7 = sign_extend(word(rdram, block + 16));
        }
        // The routine's address is read through the frame, as the local block has ended before the
        // call.
        QUARN_CALL_INDIRECT(routine, word(rdram, word(rdram, ctx->r29 + 0x18)));
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}

// Argument word 0 points to a block of two words, the ticks to sleep and the id to kill: {9, 0x50}
// sleeps nine ticks, then passes 0x50.
extern "C" void resume_kill_later(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(resume_kill_later, 0x807F00C0) {
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) - 0x20);
        word(rdram, ctx->r29 + 0x18) = word(rdram, static_cast<uint32_t>(ctx->r4));
        ctx->r4 = sign_extend(word(rdram, word(rdram, ctx->r29 + 0x18)));
        QUARN_CALL(sleep, process_sleep);
        ctx->r4 = sign_extend(word(rdram, word(rdram, ctx->r29 + 0x18) + 4));
        ctx->r5 = sign_extend(0xFFFFFFFFu);
        QUARN_CALL(kill, func_80275058);
        ctx->r29 = sign_extend(static_cast<uint32_t>(ctx->r29) + 0x20);
    }
}

namespace {

constexpr game_code::SectionFunction functions[] = {
    {worker_entry, resume_worker},
    {step_function, resume_step},
    {call_entry, resume_call},
    {kill_later_entry, resume_kill_later},
};

// A ROM place of its own, past the game's sections.
constexpr uint32_t section_rom = 0x00EF0000;
// The bodies' addresses are 0x40 apart, so the last, at offset 0xC0, ends within 0x100.
constexpr uint32_t section_size = 0x100;

} // namespace

// worker_entry is also the section's start, so it has to stay the lowest of the addresses.
game_code::Section resume_game::section() { return {section_rom, worker_entry, section_size, functions}; }
