// The compiler's 64-bit product, operands given low word first.
#include "clib.hpp"

using namespace boot;

// x = a1·2^32 + a0, y = a3·2^32 + a2; v0:v1 = x·y modulo 2^64, and t0 = the
// low 32 bits of a1·a2 + a3·a0 (the cross terms the product's high word
// took).
extern "C" void func_80027544(uint8_t*, dideve_context* ctx) {
    const uint64_t x = register_pair(ctx->r5, ctx->r4);
    const uint64_t y = register_pair(ctx->r7, ctx->r6);
    set_result_pair(ctx, x * y);
    ctx->r8 = sign_extend(low(ctx->r5) * low(ctx->r6) + low(ctx->r7) * low(ctx->r4));
}
