// The width of a line in the current font, each advance times `scale`;
// escape codes in the line are applied on the way.
#pragma once

#include "text_fonts.hpp"

namespace main_segment {

float line_width(uint8_t* rdram, dideve_context* ctx, uint32_t string, float scale);

} // namespace main_segment
