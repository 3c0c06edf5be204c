// Inert stand-ins for the game-flow functions of the main segment that the
// engine calls, until their own code lands: a bank name stands for itself,
// and no music is found for any cue.
#include <main_segment/neighbours.hpp>

#include <initializer_list>

extern "C" {
void func_8024FF90(uint8_t* rdram, dideve_context* ctx) {
    for (uint64_t slot : {ctx->r5, ctx->r6, ctx->r7})
        dideve::memory::word(rdram, slot) = static_cast<uint32_t>(ctx->r4);
}
void func_8025004C(uint8_t*, dideve_context* ctx) { ctx->r2 = 1; }
}
