// One 64-bit display-list command as it lies in console memory.
#pragma once

#include <cstdint>

namespace Lantern {

struct DisplayList {
    uint32_t w0 = 0; // the word at the lower address; its top byte is the opcode
    uint32_t w1 = 0;

    // The bits-wide field of w0 (w1) starting at bit pos, for bits 1-31.
    uint32_t p0(uint8_t pos, uint8_t bits) const { return (w0 >> pos) & ((1u << bits) - 1); }
    uint32_t p1(uint8_t pos, uint8_t bits) const { return (w1 >> pos) & ((1u << bits) - 1); }
};

static_assert(sizeof(DisplayList) == 8);

} // namespace Lantern
