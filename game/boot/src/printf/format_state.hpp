// The format state record of formatted output (56 bytes on _Printf's
// stack, filled per conversion), its flags, the console argument list and
// the steps that the conversion routines call one another for.
#pragma once

#include "../library_code.hpp"

#include <cstdint>

namespace boot::printf {

// Offsets in the format state record.
inline constexpr uint32_t state_value = 0; // s64 or f64
inline constexpr uint32_t state_text = 8;  // console address of the value's text
inline constexpr uint32_t state_prefix_length = 12;
inline constexpr uint32_t state_zeros_after_prefix = 16;
inline constexpr uint32_t state_first_length = 20;
inline constexpr uint32_t state_zeros_after_first = 24;
inline constexpr uint32_t state_second_length = 28;
inline constexpr uint32_t state_zeros_after_second = 32;
inline constexpr uint32_t state_precision = 36; // −1 when none was given
inline constexpr uint32_t state_width = 40;
inline constexpr uint32_t state_count = 44; // characters written so far
inline constexpr uint32_t state_flags = 48;
inline constexpr uint32_t state_qualifier = 52; // u8: 0, 'h', 'l' or 'L'
inline constexpr uint32_t state_bytes = 56;

inline constexpr uint32_t flag_space = 0x1;
inline constexpr uint32_t flag_plus = 0x2;
inline constexpr uint32_t flag_left = 0x4;
inline constexpr uint32_t flag_alternate = 0x8;
inline constexpr uint32_t flag_zero = 0x10;

// The prefix buffer on _Printf's stack; number texts are built in it after
// the prefix, and nothing is ever written past its end.
inline constexpr uint32_t prefix_buffer_bytes = 32;

inline int32_t field(uint8_t* rdram, uint32_t state, uint32_t offset) {
    return static_cast<int32_t>(word(rdram, state + offset));
}
inline void set_field(uint8_t* rdram, uint32_t state, uint32_t offset, int32_t value) {
    word(rdram, state + offset) = static_cast<uint32_t>(value);
}

// Appends a character to the prefix (while the buffer has room).
inline void put_prefix(uint8_t* rdram, uint32_t state, uint32_t prefix, uint8_t character) {
    const int32_t length = field(rdram, state, state_prefix_length);
    if (length < 0 || static_cast<uint32_t>(length) >= prefix_buffer_bytes)
        return;
    byte(rdram, prefix + static_cast<uint32_t>(length)) = character;
    set_field(rdram, state, state_prefix_length, length + 1);
}

// Writes byte `index` of the value's text, which follows the prefix in the
// prefix buffer, unless it would land past the buffer's end.
inline void put_text(uint8_t* rdram, uint32_t state, int32_t index, uint8_t character) {
    const int64_t position = int64_t{field(rdram, state, state_prefix_length)} + index;
    if (index < 0 || position >= prefix_buffer_bytes)
        return;
    byte(rdram, word(rdram, state + state_text) + static_cast<uint32_t>(index)) = character;
}

// The next argument of the console's list: 4-byte slots for integers,
// characters and pointers, 8-byte aligned slots for 64-bit integers and
// doubles. `pointer_address` holds the argument pointer.
uint32_t next_word_argument(uint8_t* rdram, uint32_t pointer_address);
uint64_t next_doubleword_argument(uint8_t* rdram, uint32_t pointer_address);

struct LongDivision {
    int64_t quotient;
    int64_t remainder;
};
// lldiv_dideve's step: truncating quotient and the dividend's-sign remainder.
LongDivision divide_long(int64_t dividend, int64_t divisor);

void put_field(uint8_t* rdram, dideve_context* ctx, uint32_t state, uint32_t pointer_address, uint8_t conversion,
               uint32_t prefix);
void integer_digits(uint8_t* rdram, dideve_context* ctx, uint32_t state, uint8_t conversion);
void double_digits(uint8_t* rdram, dideve_context* ctx, uint32_t state, uint8_t conversion);
// The value's class (2 not-a-number, 1 infinite, 0 zero or denormal, −1
// otherwise), its binary exponent through `exponent`; a finite non-zero
// value in the record is scaled to [1, 2).
int16_t unscale(uint8_t* rdram, uint32_t state, int16_t& exponent);
void generate_text(uint8_t* rdram, uint32_t state, uint8_t conversion, uint32_t digits, int32_t significant,
                   int32_t exponent);

} // namespace boot::printf
