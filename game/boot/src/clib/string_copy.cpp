// String copies: strcpy, strcat and the bounded copy that neither fills nor
// terminates past what it copied.
#include "clib.hpp"

namespace {

using namespace boot;

void copy_string(uint8_t* rdram, uint32_t destination, uint32_t source) {
    for (;;) {
        const uint8_t character = byte(rdram, source++);
        byte(rdram, destination++) = character;
        if (character == 0)
            return;
    }
}

} // namespace

// a0 destination, a1 source; v0 = destination.
extern "C" void func_80026F30(uint8_t* rdram, dideve_context* ctx) {
    copy_string(rdram, low(ctx->r4), low(ctx->r5));
    set_result(ctx, low(ctx->r4));
}

// a0 destination, a1 source; v0 = destination.
extern "C" void func_80026D70(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination = low(ctx->r4);
    copy_string(rdram, destination + clib::string_length(rdram, destination), low(ctx->r5));
    set_result(ctx, destination);
}

// a0 destination, a1 source, a2 limit; v0 = destination. Copies up to and
// including the terminator or until the limit, whichever comes first.
extern "C" void func_80027250(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination = low(ctx->r4);
    const uint32_t source = low(ctx->r5);
    for (uint32_t i = 0; i < low(ctx->r6); ++i) {
        const uint8_t character = byte(rdram, source + i);
        byte(rdram, destination + i) = character;
        if (character == 0)
            break;
    }
    set_result(ctx, destination);
}
