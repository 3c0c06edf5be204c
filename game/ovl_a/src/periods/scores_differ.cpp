// Whether the match has a leader: the two sides' scores differ.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

// v0: 1 when the scores differ, 0 when they are level (0-0 too).
extern "C" void ovl_a_func_8030360C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = call_with(rdram, ctx, func_8024D508, 0);
    const uint32_t second = call_with(rdram, ctx, func_8024D508, 1);
    set_result(ctx, first != second ? 1 : 0);
}
