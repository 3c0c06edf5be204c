// Conversions and float-control accesses that generated code calls instead
// of emitting them inline. The current rounding mode is the host's, which a
// write of the float control register sets.
#pragma once

#include <cstdint>

namespace D64Edorid {

// In the current rounding mode; a 32-bit result is the low half of the
// 64-bit conversion.
int32_t do_cvt_w_s(float value);
int32_t do_cvt_w_d(double value);
int64_t do_cvt_l_s(float value);
int64_t do_cvt_l_d(double value);
// To nearest, halfway cases to the even integer.
int32_t do_round_w_s(float value);
int32_t do_round_w_d(double value);
int64_t do_round_l_s(float value);
int64_t do_round_l_d(double value);
int32_t do_ceil_w_s(float value);
int32_t do_ceil_w_d(double value);
int64_t do_ceil_l_s(float value);
int64_t do_ceil_l_d(double value);
int32_t do_floor_w_s(float value);
int32_t do_floor_w_d(double value);
int64_t do_floor_l_s(float value);
int64_t do_floor_l_d(double value);
float do_sqrt_s(float value);
double do_sqrt_d(double value);

// The float control register as the rounding-mode field alone: to nearest
// 0, toward zero 1, toward plus infinity 2, toward minus infinity 3. No
// other bit survives a write.
uint32_t get_cop1_cs();
void set_cop1_cs(uint32_t value);

} // namespace D64Edorid
