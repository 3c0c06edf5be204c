// Table sine and cosine: 1024 units a turn, folded onto the quarter wave of
// 257 entries; a negative value is the stored one with its sign bit flipped.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t quarter = 256;
constexpr uint32_t turn_mask = 0x3FF;

uint32_t sine_bits(uint8_t* rdram, uint32_t angle) {
    const uint32_t a = angle & turn_mask;
    const auto entry = [&](uint32_t index) { return word(rdram, sine_table + 4 * index); };
    if (a <= quarter)
        return entry(a);
    if (a <= 2 * quarter)
        return entry(2 * quarter - a);
    if (a <= 3 * quarter)
        return entry(a - 2 * quarter) ^ 0x80000000u;
    return entry(4 * quarter - a) ^ 0x80000000u;
}

} // namespace

extern "C" void func_8024D2C0(uint8_t* rdram, dideve_context* ctx) { ctx->f0.u32l = sine_bits(rdram, low(ctx->r4)); }

extern "C" void func_8024D348(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.u32l = sine_bits(rdram, (low(ctx->r4) + quarter) & turn_mask);
}
