// _Putfld: one conversion's value from the argument list, its prefix and
// its text, by conversion character. "%n" is refused: its pointer argument
// is consumed and nothing is stored, so a format in console RAM cannot turn
// into a write through an address it chose.
#include "format_state.hpp"

namespace {

using namespace boot;
using namespace boot::printf;

uint32_t align(uint32_t address, uint32_t alignment) { return (address + alignment - 1) & ~(alignment - 1); }

void set_value(uint8_t* rdram, uint32_t state, uint64_t value) {
    dideve::memory::write_double_word(rdram, state + state_value, value);
}

// The sign of a signed conversion: '-', else '+' or a space by the flags.
void put_sign(uint8_t* rdram, uint32_t state, uint32_t prefix, bool negative) {
    const uint32_t flags = word(rdram, state + state_flags);
    if (negative)
        put_prefix(rdram, state, prefix, '-');
    else if ((flags & flag_plus) != 0)
        put_prefix(rdram, state, prefix, '+');
    else if ((flags & flag_space) != 0)
        put_prefix(rdram, state, prefix, ' ');
}

// Number texts start right after the prefix.
void start_text_after_prefix(uint8_t* rdram, uint32_t state, uint32_t prefix) {
    word(rdram, state + state_text) = prefix + word(rdram, state + state_prefix_length);
}

uint64_t signed_integer_argument(uint8_t* rdram, uint32_t state, uint32_t pointer_address) {
    const uint8_t qualifier = byte(rdram, state + state_qualifier);
    if (qualifier == 'L')
        return next_doubleword_argument(rdram, pointer_address);
    auto value = static_cast<int64_t>(static_cast<int32_t>(next_word_argument(rdram, pointer_address)));
    if (qualifier == 'h')
        value = static_cast<int16_t>(value);
    return static_cast<uint64_t>(value);
}

uint64_t unsigned_integer_argument(uint8_t* rdram, uint32_t state, uint32_t pointer_address) {
    const uint8_t qualifier = byte(rdram, state + state_qualifier);
    if (qualifier == 'L')
        return next_doubleword_argument(rdram, pointer_address);
    const uint32_t value = next_word_argument(rdram, pointer_address);
    if (qualifier == 'l')
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)));
    if (qualifier == 'h')
        return value & 0xFFFF;
    return value;
}

} // namespace

uint32_t boot::printf::next_word_argument(uint8_t* rdram, uint32_t pointer_address) {
    const uint32_t slot = align(word(rdram, pointer_address), 4);
    word(rdram, pointer_address) = slot + 4;
    return word(rdram, slot);
}

uint64_t boot::printf::next_doubleword_argument(uint8_t* rdram, uint32_t pointer_address) {
    const uint32_t slot = align(word(rdram, pointer_address), 8);
    word(rdram, pointer_address) = slot + 8;
    return dideve::memory::read_double_word(rdram, slot);
}

void boot::printf::put_field(uint8_t* rdram, dideve_context* ctx, uint32_t state, uint32_t pointer_address,
                             uint8_t conversion, uint32_t prefix) {
    for (uint32_t offset = state_prefix_length; offset <= state_zeros_after_second; offset += 4)
        set_field(rdram, state, offset, 0);
    switch (conversion) {
    case 'c':
        put_prefix(rdram, state, prefix, static_cast<uint8_t>(next_word_argument(rdram, pointer_address)));
        break;
    case 'd':
    case 'i': {
        const uint64_t value = signed_integer_argument(rdram, state, pointer_address);
        set_value(rdram, state, value);
        put_sign(rdram, state, prefix, static_cast<int64_t>(value) < 0);
        start_text_after_prefix(rdram, state, prefix);
        integer_digits(rdram, ctx, state, conversion);
        break;
    }
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        set_value(rdram, state, unsigned_integer_argument(rdram, state, pointer_address));
        if ((word(rdram, state + state_flags) & flag_alternate) != 0) {
            put_prefix(rdram, state, prefix, '0');
            if (conversion == 'x' || conversion == 'X')
                put_prefix(rdram, state, prefix, conversion);
        }
        start_text_after_prefix(rdram, state, prefix);
        integer_digits(rdram, ctx, state, conversion);
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': {
        const uint64_t bits = next_doubleword_argument(rdram, pointer_address);
        set_value(rdram, state, bits);
        put_sign(rdram, state, prefix, (bits >> 63) != 0);
        start_text_after_prefix(rdram, state, prefix);
        double_digits(rdram, ctx, state, conversion);
        break;
    }
    case 'n':
        next_word_argument(rdram, pointer_address);
        break;
    case 'p':
        set_value(rdram, state,
                  static_cast<uint64_t>(
                      static_cast<int64_t>(static_cast<int32_t>(next_word_argument(rdram, pointer_address)))));
        start_text_after_prefix(rdram, state, prefix);
        integer_digits(rdram, ctx, state, 'x');
        break;
    case 's': {
        const uint32_t text = next_word_argument(rdram, pointer_address);
        word(rdram, state + state_text) = text;
        // With a precision, no byte beyond it is read: the length is the same.
        const int32_t precision = field(rdram, state, state_precision);
        int32_t length = 0;
        while ((precision < 0 || length < precision) && byte(rdram, text + static_cast<uint32_t>(length)) != 0)
            ++length;
        set_field(rdram, state, state_first_length, length);
        break;
    }
    default:
        // '%' and any unknown conversion print as the character itself.
        put_prefix(rdram, state, prefix, conversion);
        break;
    }
}

// a0 format state record, a1 address of the argument pointer, a2 conversion
// character, a3 prefix buffer.
extern "C" void _Putfld(uint8_t* rdram, dideve_context* ctx) {
    printf::put_field(rdram, ctx, low(ctx->r4), low(ctx->r5), static_cast<uint8_t>(low(ctx->r6)), low(ctx->r7));
}
