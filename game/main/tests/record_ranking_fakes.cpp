// The record rankings' comparators as the record cards rely on them, until
// the name records' own land: wins, points scored and allowed per match and
// the winning streak, with records of fewer than four matches last in the
// three rankings per match.
#include <main_segment/flow_screens.hpp>

#include <dideve/contract.hpp>

#include <cstdint>

namespace {

using dideve::memory::byte;
using dideve::memory::half;

int32_t played(uint8_t* rdram, uint32_t record) { return static_cast<int16_t>(half(rdram, record + 0x0A)); }
int32_t won(uint8_t* rdram, uint32_t record) { return static_cast<int16_t>(half(rdram, record + 0x0C)); }
int32_t streak(uint8_t* rdram, uint32_t record) { return static_cast<int8_t>(byte(rdram, record + 0x0E)); }
uint32_t per_match(uint8_t* rdram, uint32_t record, uint32_t sum) {
    return static_cast<uint32_t>(half(rdram, record + sum)) * 100u / static_cast<uint32_t>(played(rdram, record));
}

// Negative when a comes first.
int32_t order(int64_t a_key, int64_t b_key) { return a_key > b_key ? -1 : a_key < b_key ? 1 : 0; }

void answer(dideve_context* ctx, int32_t value) { ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(value)); }

uint32_t a(dideve_context* ctx) { return static_cast<uint32_t>(ctx->r4); }
uint32_t b(dideve_context* ctx) { return static_cast<uint32_t>(ctx->r5); }

// Records of fewer than four matches after the others; 2 when both have
// four or more and the comparison goes on.
int32_t few_matches_last(uint8_t* rdram, uint32_t x, uint32_t y) {
    const bool x_few = played(rdram, x) < 4;
    const bool y_few = played(rdram, y) < 4;
    if (x_few || y_few)
        return x_few == y_few ? 0 : (x_few ? 1 : -1);
    return 2;
}

int32_t first_of(int32_t first, int32_t second, int32_t third) { return first != 0 ? first : second != 0 ? second : third; }

} // namespace

extern "C" {
void func_80269EE8(uint8_t* rdram, dideve_context* ctx) {
    answer(ctx, first_of(order(won(rdram, a(ctx)), won(rdram, b(ctx))), order(played(rdram, a(ctx)), played(rdram, b(ctx))), 0));
}
void func_8026A158(uint8_t* rdram, dideve_context* ctx) {
    const int32_t few = few_matches_last(rdram, a(ctx), b(ctx));
    answer(ctx, few != 2 ? few
                         : first_of(order(per_match(rdram, a(ctx), 0x10), per_match(rdram, b(ctx), 0x10)),
                                    order(won(rdram, a(ctx)), won(rdram, b(ctx))),
                                    order(streak(rdram, a(ctx)), streak(rdram, b(ctx)))));
}
void func_8026A25C(uint8_t* rdram, dideve_context* ctx) {
    const int32_t few = few_matches_last(rdram, a(ctx), b(ctx));
    answer(ctx, few != 2 ? few
                         : first_of(-order(per_match(rdram, a(ctx), 0x12), per_match(rdram, b(ctx), 0x12)),
                                    -order(won(rdram, a(ctx)), won(rdram, b(ctx))),
                                    -order(streak(rdram, a(ctx)), streak(rdram, b(ctx)))));
}
void func_80269FD8(uint8_t* rdram, dideve_context* ctx) {
    const int32_t few = few_matches_last(rdram, a(ctx), b(ctx));
    answer(ctx, few != 2 ? few : order(streak(rdram, a(ctx)), streak(rdram, b(ctx))));
}
}
