// Controller Pak note names: the pak's own character codes to text and back.
#include "../boot_code.hpp"

#include <array>
#include <utility>

using namespace boot;

namespace {

// Punctuation: pak code and its character, both ways.
constexpr std::array<std::pair<uint8_t, char>, 15> punctuation{{
    {0x0F, ' '},
    {0x34, '!'},
    {0x35, '"'},
    {0x36, '#'},
    {0x37, '\''},
    {0x38, '*'},
    {0x39, '+'},
    {0x3A, ','},
    {0x3B, '-'},
    {0x3C, '.'},
    {0x3D, '/'},
    {0x3E, ':'},
    {0x3F, '='},
    {0x40, '?'},
    {0x41, '@'},
}};

constexpr uint8_t first_digit_code = 0x10;
constexpr uint8_t last_digit_code = 0x19;
constexpr uint8_t first_letter_code = 0x1A;
constexpr uint8_t last_letter_code = 0x33;
constexpr uint8_t letter_offset = 39;

char text_of(uint8_t code, bool last) {
    if (code >= first_digit_code && code <= last_digit_code)
        return static_cast<char>(code | 0x20);
    if (code >= first_letter_code && code <= last_letter_code)
        return static_cast<char>(code + letter_offset);
    if (code == 0)
        return last ? '\0' : ' ';
    // The asterisk stands for every code without a character of its own.
    for (const auto& [pak_code, character] : punctuation) {
        if (pak_code == code)
            return character;
    }
    return '*';
}

} // namespace

// a0 text, a1 pak codes out, a2 count. A character without a pak code
// leaves its byte of the output as it was.
extern "C" void func_8000469C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t text = low(ctx->r4);
    const uint32_t codes = low(ctx->r5);
    const uint32_t count = low(ctx->r6);
    for (uint32_t k = 0; k < count; ++k) {
        const char c = static_cast<char>(byte(rdram, text + k));
        uint8_t& out = byte(rdram, codes + k);
        if (c >= '0' && c <= '9')
            out = static_cast<uint8_t>(c & 0x1F);
        else if (c >= 'A' && c <= 'Z')
            out = static_cast<uint8_t>(c - letter_offset);
        else if (c == '\0')
            out = 0;
        for (const auto& [pak_code, character] : punctuation) {
            if (character == c)
                out = pak_code;
        }
    }
}

// a0 pak codes, a1 text out, a2 count: a 0 ends the text only at the last
// position; before it, it reads as a space.
extern "C" void func_800047B4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t codes = low(ctx->r4);
    const uint32_t text = low(ctx->r5);
    const uint32_t count = low(ctx->r6);
    for (uint32_t k = 0; k < count; ++k)
        byte(rdram, text + k) = static_cast<uint8_t>(text_of(byte(rdram, codes + k), k + 1 == count));
}
