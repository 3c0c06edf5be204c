// The signal processor's 4x4 matrix as it lies in console memory: sixteen
// signed 16-bit integer halves, then sixteen unsigned 16-bit fraction
// halves, each group row by row. Console memory keeps 32-bit words in host
// order, so the two halves inside each word appear swapped: element (i, j)
// is found at unit 4·i + (j XOR 1) of its group.
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

struct FixedMatrix {
    int16_t integer[4][4];
    uint16_t fraction[4][4];

    float toFloat(uint32_t row, uint32_t column) const;
    hlslpp::float4x4 toMatrix4x4() const;

    // (integer · 65536 + fraction) / 65536: the s15.16 value as a float.
    static float fixedToFloat(int16_t integer, uint16_t fraction);
    // Replace one half of an element's s15.16 form and keep the other, as
    // the display-list commands that patch a loaded matrix word by word do.
    static void modifyMatrix4x4Integer(hlslpp::float4x4& matrix, uint32_t row, uint32_t column, int16_t integer);
    static void modifyMatrix4x4Fraction(hlslpp::float4x4& matrix, uint32_t row, uint32_t column, uint16_t fraction);
};

static_assert(sizeof(FixedMatrix) == 64);

} // namespace Lantern
