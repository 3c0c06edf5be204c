// _Litob: an integer's digits, built from the right in a 24-byte buffer and
// copied after the prefix, with the zeros that precision and the 0 flag ask
// for.
#include "format_state.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;
using namespace boot::printf;

// Writes the record's 64-bit value in base 8, 10 or 16 and leaves the digit count and the leading
// zeros in the record for the output code. The zeros that precision asks for are counted before
// the width is filled, since that step measures them too. The buffer is large enough for the
// longest case, 22 octal digits.
constexpr uint32_t digit_buffer_bytes = 24;

} // namespace

void boot::printf::integer_digits(uint8_t* rdram, dideve_context* ctx, uint32_t state, uint8_t conversion) {
    const FrameScope frame(ctx, scratch_records + digit_buffer_bytes);
    const uint32_t buffer = low(ctx->r29) + scratch_records;
    const uint32_t digits = conversion == 'X' ? printf_upper_digits : printf_lower_digits;
    const uint64_t base = conversion == 'o' ? 8 : conversion == 'x' || conversion == 'X' ? 16 : 10;
    const uint64_t value = dideve::memory::read_double_word(rdram, state + state_value);
    const bool negative_signed = (conversion == 'd' || conversion == 'i') && static_cast<int64_t>(value) < 0;
    // Subtracting in unsigned arithmetic also works for the most negative value, whose magnitude
    // 2^63 does not fit in an int64_t. No minus sign is written here.
    const uint64_t magnitude = negative_signed ? 0 - value : value;
    const int32_t precision = field(rdram, state, state_precision);

    uint32_t start = digit_buffer_bytes;
    // Zero with an explicit precision of 0 produces no digits. Taking the first digit unsigned
    // leaves a quotient that fits the signed division below.
    if (magnitude != 0 || precision != 0)
        byte(rdram, buffer + --start) = byte(rdram, digits + static_cast<uint32_t>(magnitude % base));
    auto rest = static_cast<int64_t>(magnitude / base);
    while (rest > 0 && start > 0) {
        const LongDivision step = divide_long(rest, static_cast<int64_t>(base));
        byte(rdram, buffer + --start) = byte(rdram, digits + static_cast<uint32_t>(step.remainder));
        rest = step.quotient;
    }

    const auto count = static_cast<int32_t>(digit_buffer_bytes - start);
    for (int32_t i = 0; i < count; ++i)
        put_text(rdram, state, i, byte(rdram, buffer + start + static_cast<uint32_t>(i)));
    set_field(rdram, state, state_first_length, count);
    // 42 with precision 5 has two digits and gets three zeros.
    if (count < precision)
        set_field(rdram, state, state_zeros_after_prefix, precision - count);

    const uint32_t flags = word(rdram, state + state_flags);
    // A given precision switches the 0 flag off. For −42 with prefix "-" and width 6, three
    // characters are used and three zeros follow the sign: -00042.
    if (precision < 0 && (flags & (flag_zero | flag_left)) == flag_zero) {
        const int32_t room = field(rdram, state, state_width) - (field(rdram, state, state_prefix_length) +
                                                                 field(rdram, state, state_zeros_after_prefix) + count);
        if (room > 0)
            set_field(rdram, state, state_zeros_after_prefix, field(rdram, state, state_zeros_after_prefix) + room);
    }
}

// a0 format state record, a1 conversion character.
extern "C" void _Litob(uint8_t* rdram, dideve_context* ctx) {
    printf::integer_digits(rdram, ctx, low(ctx->r4), static_cast<uint8_t>(low(ctx->r5)));
}
