/*
 * Adapts the game's event, video and display-processor calls to the functions that do the work.
 * Each shim takes its arguments from r4 onward and puts a result, if there is one, in r2. No state
 * is kept here.
 */
#include <divederirid/events.hpp>

namespace {
uint32_t arg(uint64_t reg) { return static_cast<uint32_t>(reg); }
} // namespace

extern "C" void osSetEventMesg_dideve(uint8_t* rdram, dideve_context* ctx) {
    // The queue stays a signed 32-bit address while the message is passed as plain bits.
    osSetEventMesg(rdram, arg(ctx->r4), static_cast<int32_t>(ctx->r5), arg(ctx->r6));
}

extern "C" void osViSetEvent_dideve(uint8_t* rdram, dideve_context* ctx) {
    osViSetEvent(rdram, static_cast<int32_t>(ctx->r4), arg(ctx->r5), arg(ctx->r6));
}

extern "C" void osViSetMode_dideve(uint8_t* rdram, dideve_context* ctx) { osViSetMode(rdram, arg(ctx->r4)); }

extern "C" void osViSwapBuffer_dideve(uint8_t* rdram, dideve_context* ctx) { osViSwapBuffer(rdram, arg(ctx->r4)); }

// Only the low byte of the register decides, as the flag is an 8-bit argument.
extern "C" void osViBlack_dideve(uint8_t*, dideve_context* ctx) { osViBlack(static_cast<uint8_t>(ctx->r4) != 0); }

extern "C" void osViRepeatLine_dideve(uint8_t*, dideve_context* ctx) {
    osViRepeatLine(static_cast<uint8_t>(ctx->r4) != 0);
}

extern "C" void osViSetSpecialFeatures_dideve(uint8_t*, dideve_context* ctx) { osViSetSpecialFeatures(arg(ctx->r4)); }

// Scaling is the renderer's business.
extern "C" void osViSetXScale_dideve(uint8_t*, dideve_context*) {}
extern "C" void osViSetYScale_dideve(uint8_t*, dideve_context*) {}

extern "C" void osViGetCurrentFramebuffer_dideve(uint8_t*, dideve_context* ctx) {
    // Framebuffer addresses can have the top bit set, and the register must then hold the extended
    // form: 0x80200000 becomes 0xFFFFFFFF80200000.
    ctx->r2 = dideve::sign_extend(osViGetCurrentFramebuffer());
}

extern "C" void osViGetNextFramebuffer_dideve(uint8_t*, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(osViGetNextFramebuffer());
}

// Nothing to create here: init_events starts the VI thread.
extern "C" void osCreateViManager_dideve(uint8_t*, dideve_context*) {}

extern "C" void osVirtualToPhysical_dideve(uint8_t*, dideve_context* ctx) {
    ctx->r2 = osVirtualToPhysical(arg(ctx->r4));
}

extern "C" void osDpSetNextBuffer_dideve(uint8_t*, dideve_context*) {}

extern "C" void osDpGetStatus_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = osDpGetStatus(); }

extern "C" void osDpSetStatus_dideve(uint8_t*, dideve_context* ctx) { osDpSetStatus(arg(ctx->r4)); }
