// A port's buttons and direction out of the engine's packed controller
// words: port p owns bits 8p .. 8p + 7, the direction code in the low four,
// the buttons in the high four.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

uint32_t port_shift(dideve_context* ctx) { return 8 * (low(ctx->r4) & 3); }

// The packed word that `reader` returns, shifted down to the port's byte.
uint32_t port_byte(uint8_t* rdram, dideve_context* ctx, dideve_func_t* reader) {
    const uint32_t shift = port_shift(ctx);
    reader(rdram, ctx);
    return low(ctx->r2) >> shift;
}

} // namespace

extern "C" void func_8024D548(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, (port_byte(rdram, ctx, func_80276F08) >> 4) & 7);
}

extern "C" void func_8024D57C(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, (port_byte(rdram, ctx, func_80276ED8) >> 4) & 7);
}

extern "C" void func_8024D5B0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, port_byte(rdram, ctx, func_80276F08) & 0xF);
}

extern "C" void func_8024D5E0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, port_byte(rdram, ctx, func_80276ED8) & 0xF);
}
