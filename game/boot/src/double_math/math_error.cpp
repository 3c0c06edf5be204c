// The error report of the math routines: an exception record offered to a
// hook, then the C library's error code.
#include "double_math.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;

// The exception record, in the report's frame.
constexpr uint32_t record_type = 0;
constexpr uint32_t record_name = 4;
constexpr uint32_t record_first = 8;
constexpr uint32_t record_second = 16;
constexpr uint32_t record_return = 24;
constexpr uint32_t record_size = 32;

// The report passes its two doubles in the fifth to eighth argument slots.
constexpr uint32_t report_frame_size = stack_slot(ninth_argument);

constexpr int32_t error_domain = 33;
constexpr int32_t error_range = 34;

} // namespace

double boot::math::report_domain_error(uint8_t* rdram, dideve_context* ctx, uint32_t name, double first,
                                       double second) {
    const FrameScope frame(ctx, report_frame_size);
    write_double(rdram, low(ctx->r29) + stack_slot(fifth_argument), second);
    write_double(rdram, low(ctx->r29) + stack_slot(seventh_argument), 0.0);
    const auto first_bits = std::bit_cast<uint64_t>(first);
    set_arguments(ctx, 1, name, static_cast<uint32_t>(first_bits >> 32), static_cast<uint32_t>(first_bits));
    func_800274D0(rdram, ctx);
    return ctx->f0.d;
}

// a0 type, a1 name, a2:a3 first argument; sp+16 second argument, sp+24
// return value (doubles). f0 = the return value.
extern "C" void func_800274D0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t type = low(ctx->r4);
    const uint32_t name = low(ctx->r5);
    const uint64_t first = register_pair(ctx->r6, ctx->r7);
    const double second = read_double(rdram, low(ctx->r29) + stack_slot(fifth_argument));
    const double returned = read_double(rdram, low(ctx->r29) + stack_slot(seventh_argument));
    const FrameScope frame(ctx, scratch_records + record_size);
    const uint32_t record = low(ctx->r29) + scratch_records;
    word(rdram, record + record_type) = type;
    word(rdram, record + record_name) = name;
    dideve::memory::write_double_word(rdram, record + record_first, first);
    write_double(rdram, record + record_second, second);
    write_double(rdram, record + record_return, returned);
    set_arguments(ctx, record);
    func_80027B30(rdram, ctx);
    if (low(ctx->r2) == 0)
        word(rdram, math_error_code) = static_cast<uint32_t>(type == 3 || type == 4 ? error_range : error_domain);
    ctx->f0.d = read_double(rdram, record + record_return);
}

// a0 exception record; v0 = 0, so the report sets the error code.
extern "C" void func_80027B30(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }
