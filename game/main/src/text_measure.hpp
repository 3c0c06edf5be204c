// Walking and measuring a line of text in the current font.
#pragma once

#include "text_fonts.hpp"

namespace main_segment {

// Walks a line: escape codes are applied where they stand (for this line
// and every later print), and `visit` sees each printable character while a
// font is current, with that font's descriptor.
template <typename Visit>
void walk_line(uint8_t* rdram, dideve_context* ctx, uint32_t string, Visit visit) {
    for (uint32_t at = string; byte(rdram, at) != 0; ++at) {
        const uint8_t character = byte(rdram, at);
        if (character == escape_character) {
            set_arguments(ctx, at + 1);
            func_8027990C(rdram, ctx);
            at = low(ctx->r2);
            if (byte(rdram, at) == 0)
                return;
            continue;
        }
        const uint32_t descriptor = current_descriptor(rdram);
        if (printable(character) && descriptor != 0)
            visit(character, descriptor);
    }
}

// The width of a line, each advance times `scale`.
float line_width(uint8_t* rdram, dideve_context* ctx, uint32_t string, float scale);

} // namespace main_segment
