// What the rotation and pose routines share: 3x4 float matrices and
// quaternions in console RAM, the game's quarter-wave sine table and the
// float routines that more than one of them uses. Every operation is single
// precision, in the order the routines give.
#pragma once

#include "../main_code.hpp"

#include <cstdint>

namespace main_segment::pose {

inline constexpr float quarter_turn = 1.5707963f;
inline constexpr float half_turn = 3.1415925f;
// Entries of the quarter-wave table: 0 to 256 units of 1024 per turn.
inline constexpr uint32_t table_last_step = 255;

// Row r of a 3x4 matrix is four floats at 16 x r: three axis components and
// a translation.
inline uint32_t element(uint32_t matrix, uint32_t row, uint32_t column) { return matrix + 16 * row + 4 * column; }
inline float matrix_at(uint8_t* rdram, uint32_t matrix, uint32_t row, uint32_t column) {
    return read_float(rdram, element(matrix, row, column));
}
inline void set_matrix(uint8_t* rdram, uint32_t matrix, uint32_t row, uint32_t column, float value) {
    write_float(rdram, element(matrix, row, column), value);
}

// Quaternions and vectors: x, y, z, w.
inline float component(uint8_t* rdram, uint32_t vector, uint32_t index) {
    return read_float(rdram, vector + 4 * index);
}

inline float table_sine(uint8_t* rdram, uint32_t units) { return read_float(rdram, sine_table + 4 * units); }

// The sine of radians by its odd series, for 0 to pi; never 0.
float sine(float x);
// The step i of the sine table with table[i] <= magnitude <= table[i + 1],
// 255 above the table's end.
uint32_t table_step(uint8_t* rdram, float magnitude);
float arc_sine(uint8_t* rdram, float x);
float arc_cosine(uint8_t* rdram, float x);

// C = A B as maps of points (C p = A (B p)); C may be A, not B.
void product(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t c);
// The rotation part of a matrix from a quaternion.
void quaternion_rotation(uint8_t* rdram, uint32_t quaternion, uint32_t matrix);

} // namespace main_segment::pose
