// _Genld: a double's significant digits and decimal exponent laid out as
// the conversion's text: fixed form with a point, or exponent form with the
// conversion letter and a signed exponent of at least two digits.
#include "format_state.hpp"

#include <boot/console_library_names.hpp>

namespace {

using namespace boot;
using namespace boot::printf;

// The value's text as the routine appends to it: the first part, then the
// second right after it.
class TextBuilder {
public:
    TextBuilder(uint8_t* rdram, uint32_t state) : rdram_(rdram), state_(state) {}

    // length_ is both the next position and the running total, so the size of a part is the
    // difference between two lengths.
    void append(uint8_t character) { put_text(rdram_, state_, length_++, character); }
    void append_digits(uint32_t digits, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            append(byte(rdram_, digits + static_cast<uint32_t>(i)));
    }
    int32_t length() const { return length_; }

private:
    uint8_t* rdram_;
    uint32_t state_;
    int32_t length_ = 0;
};

// The thousands test sits inside the hundreds test so that inner zeros are kept: 1005 is written
// in full, 123 gives e+123 and −7 gives e-07.
void append_exponent(TextBuilder& text, uint8_t letter, int32_t exponent) {
    text.append(letter);
    text.append(exponent < 0 ? '-' : '+');
    if (exponent < 0)
        exponent = -exponent;
    if (exponent >= 100) {
        if (exponent >= 1000) {
            text.append(static_cast<uint8_t>('0' + exponent / 1000));
            exponent %= 1000;
        }
        text.append(static_cast<uint8_t>('0' + exponent / 100));
        exponent %= 100;
    }
    text.append(static_cast<uint8_t>('0' + exponent / 10));
    text.append(static_cast<uint8_t>('0' + exponent % 10));
}

} // namespace

// Splits the text into a first part, zeros, a second part and more zeros. The runs of zeros are
// only counted in the record, so a large precision takes no room in the prefix buffer: 1.0 under
// 'f' with precision 20 stores just "1." and a count of 20. The two parts must be stored without a
// gap, because the output code finds the second at the first one's length.
void boot::printf::generate_text(uint8_t* rdram, uint32_t state, uint8_t conversion, uint32_t digits,
                                 int32_t significant, int32_t exponent) {
    // Zero, or a value too small to leave any digit, is laid out as the single digit of the zero
    // text.
    if (significant <= 0) {
        significant = 1;
        digits = printf_zero_text;
    }
    const bool alternate = (word(rdram, state + state_flags) & flag_alternate) != 0;
    const bool general = conversion == 'g' || conversion == 'G';
    int32_t precision = field(rdram, state, state_precision);
    TextBuilder text(rdram, state);
    int32_t first_length = 0;
    int32_t zeros_after_first = 0;
    int32_t second_length = 0;
    int32_t zeros_after_second = 0;

    // The exponent is the one after rounding. With precision 6, 'g' shows 123456 (exponent 5) in
    // fixed form and 1234567 (exponent 6) as 1.23457e+06.
    if (conversion == 'f' || (general && exponent >= -4 && exponent < precision)) {
        const int32_t before_point = exponent + 1;
        // For 'g' the precision counts significant digits and is turned here into decimals. 2.5
        // has two digits, one of them before the point, which leaves one decimal. 100000 has one
        // digit and six places before the point, and the negative result is raised to 0.
        if (general) {
            if (!alternate && significant < precision)
                precision = significant;
            precision = precision - before_point < 0 ? 0 : precision - before_point;
        }
        if (before_point <= 0) {
            text.append('0');
            if (precision > 0 || alternate)
                text.append('.');
            first_length = text.length();
            // The zeros right after the point are limited by the precision and use it up first.
            // For 0.05 under 'f' with precision 6, the parts are "0.", one zero, "5" and four
            // zeros.
            zeros_after_first = -before_point < precision ? -before_point : precision;
            precision -= zeros_after_first;
            second_length = significant < precision ? significant : precision;
            text.append_digits(digits, second_length);
            zeros_after_second = precision - second_length;
        } else if (significant < before_point) {
            // The digits end before the point does, so zeros must come between them and the point
            // moves to the second part. 1500 with precision 6 becomes "15", two zeros, "." and six
            // zeros.
            text.append_digits(digits, significant);
            first_length = text.length();
            zeros_after_first = before_point - significant;
            if (precision > 0 || alternate)
                text.append('.');
            second_length = text.length() - first_length;
            zeros_after_second = precision;
        } else {
            text.append_digits(digits, before_point);
            if (precision > 0 || alternate)
                text.append('.');
            // All digits fit in the first part, with any missing decimals as zeros behind it:
            // 1234.5 with precision 2 gives "1234.5" and one zero.
            const int32_t fraction = significant - before_point < precision ? significant - before_point : precision;
            text.append_digits(digits + static_cast<uint32_t>(before_point), fraction);
            first_length = text.length();
            zeros_after_first = precision - fraction;
        }
    } else {
        if (general) {
            if (significant < precision)
                precision = significant;
            // One significant digit stands before the point, so one fewer is left for the
            // decimals.
            precision = precision - 1 < 0 ? 0 : precision - 1;
            // append_exponent writes this character, so 'g' has to become the exponent letter
            // first.
            conversion = conversion == 'g' ? 'e' : 'E';
        }
        text.append(byte(rdram, digits));
        if (precision > 0 || alternate)
            text.append('.');
        if (precision > 0) {
            // The padding zeros belong between the digits and the exponent, so the exponent
            // becomes the second part. 1.5 with precision 3 gives "1.5", two zeros and "e+00".
            const int32_t further = significant - 1 < precision ? significant - 1 : precision;
            text.append_digits(digits + 1, further);
            zeros_after_first = precision - further;
        }
        first_length = text.length();
        append_exponent(text, conversion, exponent);
        second_length = text.length() - first_length;
    }

    set_field(rdram, state, state_precision, precision);
    set_field(rdram, state, state_first_length, first_length);
    set_field(rdram, state, state_zeros_after_first, zeros_after_first);
    set_field(rdram, state, state_second_length, second_length);
    set_field(rdram, state, state_zeros_after_second, zeros_after_second);
    // The 0 flag fills the width behind the prefix so that a sign stays in front; the left flag
    // cancels it. With prefix "-", width 8 and 3.5 at precision 2, five characters are used and
    // three zeros are added, giving -0003.50.
    if ((word(rdram, state + state_flags) & (flag_zero | flag_left)) == flag_zero) {
        const int32_t used = field(rdram, state, state_prefix_length) + first_length + zeros_after_first +
                             second_length + zeros_after_second;
        const int32_t width = field(rdram, state, state_width);
        if (used < width)
            set_field(rdram, state, state_zeros_after_prefix, width - used);
    }
}

// a0 format state record, a1 conversion character, a2 digits, a3 number of
// significant digits (s16); sp+16 decimal exponent (s16).
extern "C" void _Genld(uint8_t* rdram, dideve_context* ctx) {
    // The s16 casts sign-extend the low halfword, so a slot holding 0xFFFC means exponent −4.
    printf::generate_text(rdram, low(ctx->r4), static_cast<uint8_t>(low(ctx->r5)), low(ctx->r6),
                          static_cast<int16_t>(low(ctx->r7)),
                          static_cast<int16_t>(incoming_argument(rdram, ctx, fifth_argument)));
}
