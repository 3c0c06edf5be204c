// _Ldtob and _Ldunscale: a double's decimal digits. The value is scaled by
// powers of ten from the game's table toward eight integer digits, at most
// three groups of eight digits are taken, then rounded to the digits the
// conversion wants.
#include "format_state.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;
using namespace boot::printf;

// Turns the double in the format state record into a string of decimal digits with a decimal
// exponent and passes them to generate_text, which lays them out. double_digits has unscale
// classify the value and give the binary exponent from which the decimal scaling is estimated.
// Since unscale rewrites the record's value, the original is read first. Not-a-number and infinity
// leave early with a three-letter text, and zero goes to generate_text without digits.
constexpr uint32_t digit_buffer_bytes = 32;
constexpr int32_t group_digits = 8;
constexpr int32_t most_digits = 19;

constexpr int16_t class_not_a_number = 2;
constexpr int16_t class_infinite = 1;

bool is_general(uint8_t conversion) { return conversion == 'g' || conversion == 'G'; }

double power_of_ten(uint8_t* rdram, uint32_t index) { return read_double(rdram, printf_powers_of_ten + 8 * index); }

// Scales the magnitude by 10^−e for a decimal estimate e rounded to a
// multiple of 4 and returns e.
int32_t scale_toward_eight_digits(uint8_t* rdram, double& value, int32_t binary_exponent) {
    // 30103/100000 approximates log10(2), and the 4 taken off keeps the scaled value from growing
    // too large. For 1.0 the binary exponent is 1, the estimate is −4 and the value becomes 10000.
    // For 2^40 it is 41, the estimate is 8 and the value becomes about 10995.
    int32_t estimate = binary_exponent * 30103 / 100000 - 4;
    if (estimate < 0) {
        int32_t n = (3 - estimate) & ~3;
        estimate = -n;
        // Each set bit i of n multiplies by table entry i, which serves as 10^(2^i), so n = 12
        // uses entries 2 and 3.
        for (uint32_t i = 0; n > 0; n >>= 1, ++i) {
            if ((n & 1) != 0)
                value = value * power_of_ten(rdram, i);
        }
    } else if (estimate > 0) {
        estimate &= ~3;
        double factor = read_double(rdram, printf_one);
        int32_t n = estimate;
        for (uint32_t i = 0; n > 0; n >>= 1, ++i) {
            if ((n & 1) != 0)
                factor = factor * power_of_ten(rdram, i);
        }
        value = value / factor;
    }
    return estimate;
}

// Writes the eight digits of `group` at `at`, zeros in front.
void write_group(uint8_t* rdram, uint32_t at, int32_t group) {
    // Fills from the right, and once the group has run out the remaining places get '0': 10000
    // becomes 00010000. A group must stay below 100,000,000 or its highest digits would be lost.
    for (int32_t j = group_digits; j > 0; --j) {
        uint8_t digit = '0';
        if (group > 0) {
            const LongDivision step = divide_long(group, 10);
            digit = static_cast<uint8_t>('0' + step.remainder);
            group = static_cast<int32_t>(step.quotient);
        }
        byte(rdram, at + static_cast<uint32_t>(j - 1)) = digit;
    }
}

} // namespace

int16_t boot::printf::unscale(uint8_t* rdram, uint32_t state, int16_t& exponent) {
    const uint16_t top = half(rdram, state + state_value);
    const uint32_t field_bits = (top >> 4) & 0x7FF;
    if (field_bits == 0x7FF) {
        exponent = 0;
        const uint64_t bits = dideve::memory::read_double_word(rdram, state + state_value);
        return (bits & ((uint64_t{1} << 52) - 1)) != 0 ? class_not_a_number : class_infinite;
    }
    // A denormal is treated as zero, and the record keeps its value.
    if (field_bits == 0) {
        exponent = 0;
        return 0;
    }
    // Keeps the sign and the top four fraction bits and replaces the exponent field, which brings
    // the magnitude into [1, 2).
    half(rdram, state + state_value) = static_cast<uint16_t>((top & 0x800F) | (0x3FF << 4));
    // The result is one above the power of two that belongs to a value in [1, 2): 8.0 has field
    // 1026 and gives 4.
    exponent = static_cast<int16_t>(field_bits - 1022);
    return -1;
}

void boot::printf::double_digits(uint8_t* rdram, dideve_context* ctx, uint32_t state, uint8_t conversion) {
    int32_t precision = field(rdram, state, state_precision);
    if (precision < 0)
        precision = 6;
    else if (precision == 0 && is_general(conversion))
        precision = 1;
    // Stored back because generate_text reads the precision from the record.
    set_field(rdram, state, state_precision, precision);

    const double original = read_double(rdram, state + state_value);
    int16_t binary_exponent = 0;
    const int16_t value_class = unscale(rdram, state, binary_exponent);
    if (value_class > 0) {
        const uint32_t text = value_class == class_not_a_number ? printf_not_a_number_text : printf_infinity_text;
        for (int32_t i = 0; i < 3; ++i)
            put_text(rdram, state, i, byte(rdram, text + static_cast<uint32_t>(i)));
        set_field(rdram, state, state_first_length, 3);
        return;
    }

    const FrameScope frame(ctx, scratch_records + digit_buffer_bytes);
    const uint32_t buffer = low(ctx->r29) + scratch_records;
    if (value_class == 0) {
        generate_text(rdram, state, conversion, buffer, 0, 0);
        return;
    }

    double value = std::fabs(original);
    int32_t exponent = scale_toward_eight_digits(rdram, value, binary_exponent);
    // The number of digits worth producing, which for 'f' grows with the value's size. The limit
    // of 19 means three passes at most, as the budget goes 19, 11, 3, −5. A tiny value under 'f'
    // can start at or below zero and gets no digits at all.
    int32_t budget = precision + (conversion == 'f' ? exponent + 10 : 6);
    if (budget > most_digits)
        budget = most_digits;
    // This zero gives rounding a place to carry into. With three groups the buffer holds 25 of its
    // 32 bytes.
    byte(rdram, buffer) = '0';
    uint32_t end = buffer + 1;
    while (budget > 0 && value > 0.0) {
        const int32_t group = truncate_to_word(value);
        budget -= group_digits;
        // Takes off the digits already written and moves the next eight in front of the point.
        if (budget > 0)
            value = (value - static_cast<double>(group)) * read_double(rdram, printf_group_scale);
        write_group(rdram, end, group);
        end += group_digits;
    }

    auto produced = static_cast<int32_t>(end - (buffer + 1));
    uint32_t digits = buffer + 1;
    // The first of eight digits stands for 10^(e+7), and each leading zero dropped lowers that by
    // one. For 1.0, e = −4 gives 3, and the three zeros of 00010000 bring it to 0.
    exponent += 7;
    while (produced > 0 && byte(rdram, digits) == '0') {
        ++digits;
        --produced;
        --exponent;
    }

    // Digits to keep: for 'f' those before the point plus the precision, so 1234.5 with precision
    // 2 keeps up to 6; for 'g' the precision itself; for 'e' one more than the precision.
    int32_t significant = precision + (conversion == 'f' ? exponent + 1 : is_general(conversion) ? 0 : 1);
    if (significant > produced)
        significant = produced;
    if (significant > 0) {
        const auto dropped = static_cast<uint32_t>(significant);
        // Only the first dropped digit decides the rounding. With 19996 cut to four digits, the 6
        // rounds up, the three nines are passed over and the 1 becomes 2. The nines would turn
        // into zeros, so they are left out of the count.
        if (significant < produced && byte(rdram, digits + dropped) >= '5') {
            int32_t kept = significant;
            while (kept > 0 && byte(rdram, digits + static_cast<uint32_t>(kept) - 1) == '9')
                --kept;
            if (kept == 0) {
                // All nines: the digit before them, a zero, becomes 1.
                --digits;
                byte(rdram, digits) = '1';
                significant = 1;
                ++exponent;
            } else {
                byte(rdram, digits + static_cast<uint32_t>(kept) - 1) += 1;
                significant = kept;
            }
        } else {
            // Trailing zeros are dropped here because generate_text supplies them again as counts.
            // The first digit is not zero, so at least one digit stays.
            while (significant > 0 && byte(rdram, digits + static_cast<uint32_t>(significant) - 1) == '0')
                --significant;
        }
    }
    generate_text(rdram, state, conversion, digits, significant, exponent);
}

// a0 format state record, a1 conversion character.
extern "C" void _Ldtob(uint8_t* rdram, dideve_context* ctx) {
    printf::double_digits(rdram, ctx, low(ctx->r4), static_cast<uint8_t>(low(ctx->r5)));
}

// a0 address of the s16 exponent, a1 format state record; v0 = the class.
extern "C" void _Ldunscale(uint8_t* rdram, dideve_context* ctx) {
    int16_t exponent = 0;
    const int16_t value_class = printf::unscale(rdram, low(ctx->r5), exponent);
    half(rdram, low(ctx->r4)) = static_cast<uint16_t>(exponent);
    // Sign-extended, so class −1 reaches v0 as 0xFFFFFFFF.
    set_result(ctx, static_cast<uint32_t>(static_cast<int32_t>(value_class)));
}
