// The four per-port selection words of the front-end screens (-1 unset) and
// the position of a mask's lowest bit.
#include "../main_code.hpp"

using namespace main_segment;

extern "C" void func_8024FF40(uint8_t* rdram, dideve_context*) {
    for (uint32_t port = 0; port < 4; ++port)
        word(rdram, port_selections + 4 * port) = 0xFFFFFFFF;
}

extern "C" void func_8024FF68(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, port_selections + 4 * low(ctx->r4)));
}

extern "C" void func_8024FF7C(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, port_selections + 4 * low(ctx->r4)) = low(ctx->r5);
}

// a0 mask, a1 n; v0 the 1-based position of the lowest set bit when it lies
// within the lowest n bits, else 0.
extern "C" void func_802502EC(uint8_t*, dideve_context* ctx) {
    const uint32_t mask = low(ctx->r4);
    const int32_t n = as_signed(low(ctx->r5));
    const int32_t position = std::countr_zero(mask) + 1;
    set_result(ctx, mask != 0 && position <= n ? static_cast<uint32_t>(position) : 0);
}
