// The C library's linear congruential generator.
#include "../library_code.hpp"

#include <boot/console_library_names.hpp>

using namespace boot;

// v0 = the next value, 0 to 32767: bits 16-30 of one more than the new state.
extern "C" void rand_dideve(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t state = word(rdram, rand_state) * 1103515245u + 12345u;
    word(rdram, rand_state) = state;
    set_result(ctx, ((state + 1) >> 16) & 0x7FFF);
}

// a0 seed: the state becomes the seed.
extern "C" void srand_dideve(uint8_t* rdram, dideve_context* ctx) { word(rdram, rand_state) = low(ctx->r4); }
