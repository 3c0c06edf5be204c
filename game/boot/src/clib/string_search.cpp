// String length and searches.
#include "clib.hpp"

uint32_t boot::clib::string_length(uint8_t* rdram, uint32_t string) {
    uint32_t length = 0;
    while (byte(rdram, string + length) != 0)
        ++length;
    return length;
}

uint32_t boot::clib::find_character(uint8_t* rdram, uint32_t string, uint8_t character) {
    for (;; ++string) {
        const uint8_t at = byte(rdram, string);
        if (at == character)
            return string;
        if (at == 0)
            return 0;
    }
}

using namespace boot;

// a0 string; v0 = its length.
extern "C" void strlen_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, clib::string_length(rdram, low(ctx->r4)));
}

// a0 string, a1 character; v0 = the address of its first occurrence, or 0.
extern "C" void strchr_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, clib::find_character(rdram, low(ctx->r4), static_cast<uint8_t>(low(ctx->r5))));
}

// a0 text, a1 pattern; v0 = the first occurrence of the pattern, the text
// itself for an empty pattern, 0 when there is none.
extern "C" void func_80027410(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pattern = low(ctx->r5);
    for (uint32_t text = low(ctx->r4);; ++text) {
        uint32_t matched = 0;
        while (byte(rdram, pattern + matched) != 0 && byte(rdram, text + matched) == byte(rdram, pattern + matched))
            ++matched;
        if (byte(rdram, pattern + matched) == 0) {
            set_result(ctx, text);
            return;
        }
        if (byte(rdram, text) == 0) {
            set_result(ctx, 0);
            return;
        }
    }
}
