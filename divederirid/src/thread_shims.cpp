/*
 * Adapts the thread calls to the console's registers: the first four arguments come from r4 to r7,
 * further ones from the stack, and results return in r2.
 */
#include <divederirid/threads.hpp>

namespace {

int32_t argument(uint64_t reg) { return static_cast<int32_t>(reg); }

// Reads an argument from console memory, relative to the stack pointer in r29.
int32_t stack_argument(uint8_t* rdram, const dideve_context* ctx, uint32_t offset) {
    return static_cast<int32_t>(dideve::memory::word(rdram, ctx->r29 + offset));
}

} // namespace

extern "C" void osCreateThread_dideve(uint8_t* rdram, dideve_context* ctx) {
    // The stack pointer and priority are the fifth and sixth arguments. They start at 0x10 because
    // the calling convention reserves the first 16 bytes for the four register arguments.
    osCreateThread(rdram, argument(ctx->r4), argument(ctx->r5), argument(ctx->r6), argument(ctx->r7),
                   stack_argument(rdram, ctx, 0x10), stack_argument(rdram, ctx, 0x14));
}

extern "C" void osStartThread_dideve(uint8_t* rdram, dideve_context* ctx) { osStartThread(rdram, argument(ctx->r4)); }

extern "C" void osStopThread_dideve(uint8_t* rdram, dideve_context* ctx) { osStopThread(rdram, argument(ctx->r4)); }

extern "C" void osDestroyThread_dideve(uint8_t* rdram, dideve_context* ctx) {
    osDestroyThread(rdram, argument(ctx->r4));
}

// The game yields through the product's hook instead.
extern "C" void osYieldThread_dideve(uint8_t*, dideve_context*) {}

extern "C" void osSetThreadPri_dideve(uint8_t* rdram, dideve_context* ctx) {
    osSetThreadPri(rdram, argument(ctx->r4), argument(ctx->r5));
}

extern "C" void osGetThreadPri_dideve(uint8_t* rdram, dideve_context* ctx) {
    // A negative value must fill the upper half of the register too, as 32-bit results do on the
    // console's processor.
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(osGetThreadPri(rdram, argument(ctx->r4))));
}

extern "C" void osGetThreadId_dideve(uint8_t* rdram, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(osGetThreadId(rdram, argument(ctx->r4))));
}
