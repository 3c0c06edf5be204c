// The audio heap the music library allocates from, and the library's
// overlap-safe copy.
#include "manager.hpp"

using namespace boot;
using namespace boot::audio;

// a0 base, a1 length: the area is zeroed, then the heap set up over it.
extern "C" void func_8000B3A0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t base = low(ctx->r4);
    const uint32_t length = low(ctx->r5);
    fill_bytes(rdram, base, 0, length);
    set_arguments(ctx, audio_heap, base, length);
    alHeapInit(rdram, ctx);
}

// v0 = bytes allocated so far.
extern "C" void func_8000B41C(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, audio_heap + heap_record::current) - word(rdram, audio_heap + heap_record::base));
}

extern "C" void func_8000B434(uint8_t*, dideve_context* ctx) { set_result(ctx, audio_heap); }

// a0 destination, a1 source, a2 byte count: forwards when the source lies
// at or above the destination, else backwards from the last byte.
extern "C" void func_8000B46C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination = low(ctx->r4);
    const uint32_t source = low(ctx->r5);
    const uint32_t count = low(ctx->r6);
    if (source >= destination) {
        for (uint32_t i = 0; i < count; ++i)
            byte(rdram, destination + i) = byte(rdram, source + i);
        return;
    }
    for (uint32_t i = count; i > 0; --i)
        byte(rdram, destination + i - 1) = byte(rdram, source + i - 1);
}
