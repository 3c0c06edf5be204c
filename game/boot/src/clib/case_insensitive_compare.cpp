// Comparisons that upper-case both strings' bytes first.
#include "character_classes.hpp"

namespace {

using namespace boot;

// Compares at most `limit` characters (no limit when `limited` is false).
int32_t compare_ignoring_case(uint8_t* rdram, uint32_t a, uint32_t b, bool limited, uint32_t limit) {
    for (uint32_t i = 0; !limited || i < limit; ++i) {
        const uint32_t byte_a = byte(rdram, a + i);
        const auto upper_a = static_cast<int32_t>(clib::to_upper(rdram, byte_a));
        const auto upper_b = static_cast<int32_t>(clib::to_upper(rdram, byte(rdram, b + i)));
        if (upper_a != upper_b || byte_a == 0)
            return upper_a - upper_b;
    }
    return 0;
}

} // namespace

// a0 string A, a1 string B; v0 < 0, 0 or > 0.
extern "C" void func_80027000(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(compare_ignoring_case(rdram, low(ctx->r4), low(ctx->r5), false, 0)));
}

// a0 string A, a1 string B, a2 limit; v0 < 0, 0 or > 0.
extern "C" void func_80027360(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx,
               static_cast<uint32_t>(compare_ignoring_case(rdram, low(ctx->r4), low(ctx->r5), true, low(ctx->r6))));
}
