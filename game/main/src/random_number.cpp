// A bounded random number from the C library's generator.
#include "main_code.hpp"

using namespace main_segment;

// n = 0 draws nothing. The draw is never negative, so a negative n gives
// 0 .. -n - 1.
extern "C" void rand_mod(uint8_t* rdram, dideve_context* ctx) {
    const int32_t n = as_signed(low(ctx->r4));
    if (n == 0) {
        set_result(ctx, 0);
        return;
    }
    rand_dideve(rdram, ctx);
    const int32_t drawn = as_signed(low(ctx->r2));
    set_result(ctx, static_cast<uint32_t>(drawn % n));
}
