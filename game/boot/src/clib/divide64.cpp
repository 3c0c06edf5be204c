// The compiler's 64-bit division and remainder routines, with the register
// use of the console's: v0:v1 results, the unsigned kernels leaving their
// remainder in a0:a1 or t1 for the remainder entries to pick up.
#include "clib.hpp"

#include <boot/console_library_names.hpp>

#include <dideve/contract.hpp>

namespace {

using namespace boot;

uint64_t negated(uint64_t value) { return 0 - value; }
bool is_negative(uint64_t value) { return (value >> 63) != 0; }

struct SignedDivision {
    uint64_t quotient;
    uint64_t remainder;
};

// Divides the magnitudes; the quotient is negative when exactly one operand
// was, the remainder takes the dividend's sign.
SignedDivision divide_signed_parts(uint64_t dividend, uint64_t divisor) {
    const clib::UnsignedDivision magnitudes = clib::divide_unsigned(
        is_negative(dividend) ? negated(dividend) : dividend, is_negative(divisor) ? negated(divisor) : divisor);
    return {is_negative(dividend) != is_negative(divisor) ? negated(magnitudes.quotient) : magnitudes.quotient,
            is_negative(dividend) ? negated(magnitudes.remainder) : magnitudes.remainder};
}

} // namespace

boot::clib::UnsignedDivision boot::clib::divide_unsigned(uint64_t dividend, uint64_t divisor) {
    if (divisor == 0)
        do_break(division_by_zero_trap);
    return {dividend / divisor, dividend % divisor};
}

int64_t boot::clib::divide_signed(int64_t dividend, int64_t divisor) {
    return static_cast<int64_t>(
        divide_signed_parts(static_cast<uint64_t>(dividend), static_cast<uint64_t>(divisor)).quotient);
}

// a0:a1 dividend, a2:a3 divisor (a2 non-zero); v0 = 0, v1 = quotient, the
// remainder in a0:a1.
extern "C" void func_80027578(uint8_t*, dideve_context* ctx) {
    const clib::UnsignedDivision result =
        clib::divide_unsigned(register_pair(ctx->r4, ctx->r5), register_pair(ctx->r6, ctx->r7));
    set_result_pair(ctx, result.quotient);
    ctx->r4 = sign_extend(static_cast<uint32_t>(result.remainder >> 32));
    ctx->r5 = sign_extend(static_cast<uint32_t>(result.remainder));
}

// a0:a1 dividend, a3 divisor (a2 = 0); v0:v1 quotient, the remainder in t1.
extern "C" void func_80027674(uint8_t*, dideve_context* ctx) {
    const clib::UnsignedDivision result = clib::divide_unsigned(register_pair(ctx->r4, ctx->r5), low(ctx->r7));
    set_result_pair(ctx, result.quotient);
    ctx->r9 = sign_extend(static_cast<uint32_t>(result.remainder));
}

// Unsigned a0:a1 / a2:a3 into v0:v1.
extern "C" void __udivdi3_dideve(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r6) != 0)
        func_80027578(rdram, ctx);
    else
        func_80027674(rdram, ctx);
}

// Unsigned a0:a1 mod a2:a3 into v0:v1.
extern "C" void __umoddi3_dideve(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r6) != 0) {
        func_80027578(rdram, ctx);
        ctx->r2 = ctx->r4;
        ctx->r3 = ctx->r5;
        return;
    }
    func_80027674(rdram, ctx);
    ctx->r2 = 0;
    ctx->r3 = ctx->r9;
}

// Signed a0:a1 / a2:a3 into v0:v1, truncating toward zero.
extern "C" void __divdi3_dideve(uint8_t*, dideve_context* ctx) {
    set_result_pair(ctx,
                    divide_signed_parts(register_pair(ctx->r4, ctx->r5), register_pair(ctx->r6, ctx->r7)).quotient);
}

// Signed a0:a1 mod a2:a3 into v0:v1, with the dividend's sign.
extern "C" void func_800277F0(uint8_t*, dideve_context* ctx) {
    set_result_pair(ctx,
                    divide_signed_parts(register_pair(ctx->r4, ctx->r5), register_pair(ctx->r6, ctx->r7)).remainder);
}
