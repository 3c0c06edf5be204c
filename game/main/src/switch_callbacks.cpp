// Switch callbacks: once a frame the dispatcher calls each switch's handler
// for the edges of the last poll, a0 = 1 for a press and 0 for a release,
// a1 = the switch number.
#include "main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Runs through switches 0 to 31 and calls the handler in a switch's table slot for a set press
// bit, then for a set release bit, with one pass for the player switches and one for the system
// switches. The edge words come from func_80276CE0. func_80276AC8 must have filled both tables
// first, since a slot is called without a test for zero.
constexpr uint32_t pass_frame_size = 0x18;
constexpr uint32_t pass_s0 = 0x10;
constexpr uint32_t switch_count = 32;

bool edge(uint8_t* rdram, uint32_t edges, uint32_t number) { return (word(rdram, edges) & (1u << number)) != 0; }

void open_pass(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, pass_frame_size);
    // The pass counts in r16, which its caller expects back unchanged, so the old value waits in
    // the frame until close_pass.
    frame_word(rdram, ctx, pass_s0) = low((ctx->r16));
}

void close_pass(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = sign_extend(frame_word(rdram, ctx, pass_s0));
    close_frame(ctx, pass_frame_size);
}

// Setting a handler returns the previous one, so that a caller can put it
// back.
void swap_handler(uint8_t* rdram, dideve_context* ctx, uint32_t table) {
    // Slots are one word each: switch 5 lies 20 bytes into the table.
    const uint32_t slot = table + 4 * low(ctx->r4);
    set_result(ctx, word(rdram, slot));
    word(rdram, slot) = low(ctx->r5);
}

} // namespace

extern "C" void func_80276BC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80276BC0, 0x80276BC0) {
        open_pass(rdram, ctx);
        for (ctx->r16 = 0; s0(ctx) < switch_count; ctx->r16 += 1) {
            // Edges and slots are read afresh for each switch, so a handler for switch 3 that
            // replaces the one for switch 5 already affects this pass.
            if (edge(rdram, player_presses, s0(ctx))) {
                set_arguments(ctx, 1, s0(ctx));
                QUARN_CALL_INDIRECT(press, word(rdram, player_handlers + 4 * s0(ctx)));
            }
            if (edge(rdram, player_releases, s0(ctx))) {
                set_arguments(ctx, 0, s0(ctx));
                QUARN_CALL_INDIRECT(release, word(rdram, player_handlers + 4 * s0(ctx)));
            }
        }
        close_pass(rdram, ctx);
    }
}

extern "C" void func_80276C50(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80276C50, 0x80276C50) {
        open_pass(rdram, ctx);
        // The counter lives in r16, not in a local, so that it outlasts a handler that suspends
        // the pass.
        for (ctx->r16 = 0; s0(ctx) < switch_count; ctx->r16 += 1) {
            if (edge(rdram, system_presses, s0(ctx))) {
                set_arguments(ctx, 1, s0(ctx));
                QUARN_CALL_INDIRECT(press, word(rdram, system_handlers + 4 * s0(ctx)));
            }
            if (edge(rdram, system_releases, s0(ctx))) {
                set_arguments(ctx, 0, s0(ctx));
                QUARN_CALL_INDIRECT(release, word(rdram, system_handlers + 4 * s0(ctx)));
            }
        }
        close_pass(rdram, ctx);
    }
}

extern "C" void func_80276A50(uint8_t* rdram, dideve_context* ctx) { swap_handler(rdram, ctx, player_handlers); }

extern "C" void func_80276A6C(uint8_t* rdram, dideve_context* ctx) { swap_handler(rdram, ctx, system_handlers); }

extern "C" void func_80276FD8(uint8_t*, dideve_context*) {}

extern "C" void func_80276FE0(uint8_t*, dideve_context*) {}
