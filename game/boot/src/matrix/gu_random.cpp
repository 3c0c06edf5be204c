#include "../library_code.hpp"

#include <boot/console_library_names.hpp>

using namespace boot;

// v0 = the next value: x = ((4x + 2)·(4x + 3)) >> 2 on 32 bits.
extern "C" void guRandom(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t x = word(rdram, gu_random_state);
    const uint32_t next = ((4 * x + 2) * (4 * x + 3)) >> 2;
    word(rdram, gu_random_state) = next;
    set_result(ctx, next);
}
