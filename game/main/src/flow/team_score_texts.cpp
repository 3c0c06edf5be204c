// A team's total score and the copies of one of two texts at random.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

// Copies word r of the pair of text addresses, r drawn from 0 and 1.
void copy_random_text(uint8_t* rdram, dideve_context* ctx, uint32_t pair) {
    const uint32_t destination = low(ctx->r4);
    set_arguments(ctx, 2);
    rand_mod(rdram, ctx);
    set_arguments(ctx, destination, word(rdram, pair + 4 * low(ctx->r2)));
    func_80026F30(rdram, ctx);
}

} // namespace

// a0 team side 0 or 1; v0 the sum of its seven period scores.
extern "C" void func_8024D508(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t scores = period_points + 4 * periods * low(ctx->r4);
    uint32_t total = 0;
    for (uint32_t period = 0; period < periods; ++period)
        total += word(rdram, scores + 4 * period);
    set_result(ctx, total);
}

extern "C" void func_8024DAE4(uint8_t* rdram, dideve_context* ctx) { copy_random_text(rdram, ctx, random_texts_a); }

extern "C" void func_8024DB24(uint8_t* rdram, dideve_context* ctx) { copy_random_text(rdram, ctx, random_texts_b); }

extern "C" void func_8024D878(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
