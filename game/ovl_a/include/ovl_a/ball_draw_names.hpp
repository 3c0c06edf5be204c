// How the ball and its ghosts and sparks are drawn: the ring of fixed-point
// matrices they use, where the ball was before this tick's move, and the
// descriptors and callbacks of their drawn objects.
#pragma once

#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

// Ten matrices a frame half, 64 bytes each, the halves 640 bytes apart.
inline constexpr uint32_t ball_matrix_index = 0x80336420;
inline constexpr uint32_t ball_matrices = 0x8033AC00;
inline constexpr uint32_t ball_matrix_ring = 10;
inline constexpr uint32_t fixed_matrix_size = 64;
inline constexpr uint32_t ball_prev_pos = 0x8033B100;
// Non-zero draws every ball half as large again.
using main_segment::big_ball_option;

inline constexpr uint32_t ball_descriptor = 0x80338B40;
inline constexpr uint32_t spark_descriptor = 0x80338C08;
inline constexpr uint32_t ball_draw = 0x80327B50;

// Ball flags the drawing reads.
inline constexpr uint32_t ball_flag_pulse = 0x1;
inline constexpr uint32_t ball_flag_ghost = 0x40;
inline constexpr uint32_t ball_flag_released = 0x800;

} // namespace ovl_a
