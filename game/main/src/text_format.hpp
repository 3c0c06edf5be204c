// Expanding a print's format into the text buffer, with the arguments read
// as the MIPS calling convention lays them out.
#pragma once

#include "main_code.hpp"

namespace main_segment {

// Console memory the expansion works in, inside the printing function's
// frame: the conversion text and the formatter's output.
struct FormatScratch {
    uint32_t conversion;
    uint32_t output;
};
inline constexpr uint32_t conversion_size = 32;
// Room for any conversion once its field width and precision are at most
// 87: a float's sign, 309 integer digits, point and 87 decimals included.
inline constexpr uint32_t conversion_output_size = 400;

// Expands `format` into the text buffer; `arguments` is the address of the
// first variable argument (the a1 home slot).
void expand_format(uint8_t* rdram, dideve_context* ctx, uint32_t format, uint32_t arguments,
                   const FormatScratch& scratch);

} // namespace main_segment
