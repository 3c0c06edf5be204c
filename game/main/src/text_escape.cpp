// Escape codes: ESC, a decimal value and a letter change the text state from
// inside a string, for this line and every later print.
#include "text_fonts.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t escape_frame_size = 0x48;
constexpr uint32_t escape_text = 0x10;
constexpr uint32_t escape_text_limit = 47;

bool code_character(uint8_t character) {
    return (character >= '0' && character <= '9') || character == ';' || character == '-';
}

void apply(uint8_t* rdram, uint8_t letter, uint32_t value) {
    switch (letter) {
    case 'b':
        word(rdram, text_render_parameter) = value;
        break;
    case 'c':
        word(rdram, text_colour) = value;
        break;
    case 'f':
        select_font(rdram, find_font(rdram, value));
        break;
    case 'i':
        word(rdram, text_state_word) = value;
        break;
    case 'j':
        word(rdram, text_justification) = value;
        break;
    case 't':
        word(rdram, text_transparency) = value;
        break;
    default:
        break;
    }
}

} // namespace

// a0 the address after the ESC; v0 the address of the code letter. A code
// with ';'-separated values is not applied. Code characters beyond the 47
// the game keeps are passed over.
extern "C" void func_8027990C(uint8_t* rdram, dideve_context* ctx) {
    uint32_t at = low(ctx->r4);
    open_frame(ctx, escape_frame_size);
    const uint32_t text = low(ctx->r29) + escape_text;
    uint32_t length = 0;
    bool separated = false;
    for (; code_character(byte(rdram, at)); ++at) {
        separated = separated || byte(rdram, at) == ';';
        if (length < escape_text_limit)
            byte(rdram, text + length++) = byte(rdram, at);
    }
    byte(rdram, text + length) = 0;
    if (!separated) {
        set_arguments(ctx, text);
        func_8002662C(rdram, ctx);
        apply(rdram, byte(rdram, at), low(ctx->r2));
    }
    close_frame(ctx, escape_frame_size);
    set_result(ctx, at);
}
