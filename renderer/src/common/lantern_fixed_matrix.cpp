/*
 * Converts matrices between floats and signed 16.16 fixed point whose integer and fraction halves
 * lie in two separate tables. Neighbouring 16-bit entries are swapped within each 32-bit word, so
 * table reads flip the lowest bit of the column. The two modify functions work on an already
 * converted float matrix, going back to fixed point to replace one half of an element.
 */
#include "lantern/common/lantern_fixed_matrix.hpp"

#include "lantern/common/lantern_conversions.hpp"

namespace Lantern {

namespace {

// 1.5 becomes 98304, or 0x00018000: integer half 1, fraction half 0x8000.
int32_t toFixed(float value) { return truncateToInt32(value * 65536.0f); }

float fromFixed(uint32_t bits) { return float(static_cast<int32_t>(bits)) / 65536.0f; }

} // namespace

float FixedMatrix::fixedToFloat(int16_t integerHalf, uint16_t fractionHalf) {
    // The fraction always adds upwards, also for negative numbers: halves -1 and 0x8000 join to
    // 0xFFFF8000, which is -0.5.
    return fromFixed(uint32_t(uint16_t(integerHalf)) << 16 | fractionHalf);
}

float FixedMatrix::toFloat(uint32_t row, uint32_t column) const {
    return fixedToFloat(integer[row][column ^ 1], fraction[row][column ^ 1]);
}

hlslpp::float4x4 FixedMatrix::toMatrix4x4() const {
    // Unit by unit, each half swapped back in place: one loop the compiler
    // turns into vector conversions.
    hlslpp::float4x4 m;
    float* values = m.data();
    const int16_t* integers = &integer[0][0];
    const uint16_t* fractions = &fraction[0][0];
    for (uint32_t k = 0; k < 16; k++) {
        // With four columns to a row, flipping the lowest bit of k never leaves the row: k = 5 is
        // row 1, column 1, and reads entry 4. The result matches toFloat().
        values[k] = fromFixed(uint32_t(uint16_t(integers[k ^ 1])) << 16 | fractions[k ^ 1]);
    }
    return m;
}

// Takes the plain column without the swap, because the float matrix is already in order. Setting
// the integer half of 2.25 to 5 gives 5.25, and setting that of -0.25 to 3 gives 3.75, as its
// fraction half is 0xC000.
void FixedMatrix::modifyMatrix4x4Integer(hlslpp::float4x4& matrix, uint32_t row, uint32_t column, int16_t integerHalf) {
    const uint32_t fixed = static_cast<uint32_t>(toFixed(matrix[row][column]));
    matrix[row][column] = fromFixed(uint32_t(uint16_t(integerHalf)) << 16 | (fixed & 0xFFFFu));
}

void FixedMatrix::modifyMatrix4x4Fraction(hlslpp::float4x4& matrix, uint32_t row, uint32_t column,
                                          uint16_t fractionHalf) {
    const uint32_t fixed = static_cast<uint32_t>(toFixed(matrix[row][column]));
    // Setting the fraction half of 2.25 to 0x8000 gives 2.5.
    matrix[row][column] = fromFixed((fixed & 0xFFFF0000u) | fractionHalf);
}

} // namespace Lantern
