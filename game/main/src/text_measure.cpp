// Measuring a line in the current font; escape codes on the way take effect.
#include "text_measure.hpp"

using namespace main_segment;

float main_segment::line_width(uint8_t* rdram, dideve_context* ctx, uint32_t string, float scale) {
    float width = 0.0f;
    for (uint32_t at = string; byte(rdram, at) != 0; ++at) {
        const uint8_t character = byte(rdram, at);
        if (character == escape_character) {
            set_arguments(ctx, at + 1);
            func_8027990C(rdram, ctx);
            at = low(ctx->r2);
            if (byte(rdram, at) == 0)
                break;
            continue;
        }
        const uint32_t descriptor = current_descriptor(rdram);
        if (!printable(character) || descriptor == 0)
            continue;
        if (is_space(rdram, character)) {
            width += static_cast<float>(as_signed(word(rdram, descriptor + font_descriptor::space_advance))) * scale;
            continue;
        }
        set_arguments(ctx, character);
        func_800274A0(rdram, ctx);
        const int32_t index = glyph_index(rdram, descriptor, low(ctx->r2));
        if (index < 0 || word(rdram, descriptor + font_descriptor::magic) != font_descriptor::magic_value)
            continue;
        width += static_cast<float>(byte(rdram, descriptor + font_descriptor::glyph_widths + index)) * scale;
        width += static_cast<float>(as_signed(word(rdram, descriptor + font_descriptor::letter_spacing))) * scale;
    }
    return width;
}

extern "C" void func_80279C68(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(truncate_to_word(line_width(rdram, ctx, low(ctx->r4), 1.0f))));
}

extern "C" void func_80279B28(uint8_t* rdram, dideve_context* ctx) {
    const float scale = single(rdram, text_scale_x);
    set_result(ctx, static_cast<uint32_t>(truncate_to_word(line_width(rdram, ctx, low(ctx->r4), scale))));
}
