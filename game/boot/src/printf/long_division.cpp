// ldiv and lldiv: quotient truncated toward zero, remainder with the
// dividend's sign, written as a record at a0.
#include "format_state.hpp"

#include "../clib/clib.hpp"

#include <boot/console_library_names.hpp>

#include <dideve/contract.hpp>

namespace {

using namespace boot;

} // namespace

boot::printf::LongDivision boot::printf::divide_long(int64_t dividend, int64_t divisor) {
    const int64_t quotient = clib::divide_signed(dividend, divisor);
    const auto product = static_cast<uint64_t>(quotient) * static_cast<uint64_t>(divisor);
    return {quotient, static_cast<int64_t>(static_cast<uint64_t>(dividend) - product)};
}

// a0 result record, a1 dividend, a2 divisor (s32); v0 = a0.
extern "C" void ldiv_dideve(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const auto dividend = static_cast<int32_t>(low(ctx->r5));
    const auto divisor = static_cast<int32_t>(low(ctx->r6));
    if (divisor == 0 || (dividend == INT32_MIN && divisor == -1))
        do_break(ldiv_trap);
    word(rdram, record) = static_cast<uint32_t>(dividend / divisor);
    word(rdram, record + 4) = static_cast<uint32_t>(dividend % divisor);
    set_result(ctx, record);
}

// a0 result record, a2:a3 dividend, sp+16:sp+20 divisor (s64); v0 = a0.
extern "C" void lldiv_dideve(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const auto dividend = static_cast<int64_t>(register_pair(ctx->r6, ctx->r7));
    const auto divisor =
        static_cast<int64_t>(dideve::memory::read_double_word(rdram, low(ctx->r29) + stack_slot(fifth_argument)));
    const printf::LongDivision result = printf::divide_long(dividend, divisor);
    dideve::memory::write_double_word(rdram, record, static_cast<uint64_t>(result.quotient));
    dideve::memory::write_double_word(rdram, record + 8, static_cast<uint64_t>(result.remainder));
    set_result(ctx, record);
}
