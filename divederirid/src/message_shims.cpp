/*
 * Adapts the message calls to the console's registers: arguments come from r4 to r6, and a result
 * goes back in r2.
 */
#include <divederirid/message_queues.hpp>

namespace {

// Keeps the low 32 bits, so a register holding 0xFFFFFFFF80001000 gives the console address
// 0x80001000.
int32_t argument(uint64_t reg) { return static_cast<int32_t>(reg); }

// Sign extension lets game code that tests the whole register still see -1 as negative.
void set_result(dideve_context* ctx, int32_t result) { ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(result)); }

} // namespace

extern "C" void osCreateMesgQueue_dideve(uint8_t* rdram, dideve_context* ctx) {
    osCreateMesgQueue(rdram, argument(ctx->r4), argument(ctx->r5), argument(ctx->r6));
}

extern "C" void osSendMesg_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, osSendMesg(rdram, argument(ctx->r4), static_cast<uint32_t>(ctx->r5), argument(ctx->r6)));
}

extern "C" void osJamMesg_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, osJamMesg(rdram, argument(ctx->r4), static_cast<uint32_t>(ctx->r5), argument(ctx->r6)));
}

extern "C" void osRecvMesg_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, osRecvMesg(rdram, argument(ctx->r4), argument(ctx->r5), argument(ctx->r6)));
}
