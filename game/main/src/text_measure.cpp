// Measuring a line in the current font; escape codes on the way take effect.
#include "text_measure.hpp"

using namespace main_segment;

// Adds up the scaled advances of a line as a float, which the two entry points cut to an integer.
// The walk applies escape codes, so a font chosen mid-line counts from there on and stays current
// after the measurement.
float main_segment::line_width(uint8_t* rdram, dideve_context* ctx, uint32_t string, float scale) {
    float width = 0.0f;
    walk_line(rdram, ctx, string, [&](uint8_t character, uint32_t descriptor) {
        if (is_space(rdram, character)) {
            width += static_cast<float>(as_signed(word(rdram, descriptor + font_descriptor::space_advance))) * scale;
            return;
        }
        set_arguments(ctx, character);
        func_800274A0(rdram, ctx);
        const int32_t index = glyph_index(rdram, descriptor, low(ctx->r2));
        if (index < 0 || word(rdram, descriptor + font_descriptor::magic) != font_descriptor::magic_value)
            return;
        // Letter spacing follows the last glyph too, but not a space: widths 6 and 7 with spacing
        // 1 at scale 2 give 30.
        width += static_cast<float>(byte(rdram, descriptor + font_descriptor::glyph_widths + index)) * scale;
        width += static_cast<float>(as_signed(word(rdram, descriptor + font_descriptor::letter_spacing))) * scale;
    });
    return width;
}

extern "C" void func_80279C68(uint8_t* rdram, dideve_context* ctx) {
    // Unscaled, because func_8027A994 sizes the image from this and the sprite carries the scale.
    set_result(ctx, static_cast<uint32_t>(truncate_to_word(line_width(rdram, ctx, low(ctx->r4), 1.0f))));
}

extern "C" void func_80279B28(uint8_t* rdram, dideve_context* ctx) {
    const float scale = single(rdram, text_scale_x);
    set_result(ctx, static_cast<uint32_t>(truncate_to_word(line_width(rdram, ctx, low(ctx->r4), scale))));
}
