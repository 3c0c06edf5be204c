// Decimal text to integer (atoi), with the game's character classes.
#include "character_classes.hpp"

namespace {

using namespace boot;

int32_t decimal_value(uint8_t* rdram, uint32_t text) {
    while (clib::has_class(rdram, byte(rdram, text), class_space))
        ++text;
    bool negative = false;
    if (byte(rdram, text) == '-') {
        negative = true;
        ++text;
    } else if (byte(rdram, text) == '+') {
        ++text;
    }
    int32_t value = 0;
    for (; clib::has_class(rdram, byte(rdram, text), class_digit); ++text) {
        const int32_t digit = static_cast<int8_t>(byte(rdram, text)) - '0';
        value = wrapping_add(wrapping_multiply(value, 10), digit);
    }
    return negative ? wrapping_multiply(value, -1) : value;
}

} // namespace

// a0 text; v0 = its value.
extern "C" void func_8002662C(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(decimal_value(rdram, low(ctx->r4))));
}

// The same conversion, called through.
extern "C" void func_80026610(uint8_t* rdram, dideve_context* ctx) { func_8002662C(rdram, ctx); }
