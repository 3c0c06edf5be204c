// Every conversion ends in llrint, whose results outside the integer range
// are the host's (no undefined behaviour as a plain cast would have).
#include "float_conversions.hpp"

#include <cfenv>
#include <cmath>

namespace D64Edorid {

int32_t do_cvt_w_s(float value) { return static_cast<int32_t>(std::llrint(value)); }
int32_t do_cvt_w_d(double value) { return static_cast<int32_t>(std::llrint(value)); }
int64_t do_cvt_l_s(float value) { return std::llrint(value); }
int64_t do_cvt_l_d(double value) { return std::llrint(value); }
// The console's round.w and round.l round to the nearest integer and a
// value halfway between two to the even one, whatever the current mode.
// The IEEE remainder by 1 is exact and measured from exactly that integer.
int32_t do_round_w_s(float value) { return static_cast<int32_t>(std::llrint(value - std::remainder(value, 1.0f))); }
int32_t do_round_w_d(double value) { return static_cast<int32_t>(std::llrint(value - std::remainder(value, 1.0))); }
int64_t do_round_l_s(float value) { return std::llrint(value - std::remainder(value, 1.0f)); }
int64_t do_round_l_d(double value) { return std::llrint(value - std::remainder(value, 1.0)); }
int32_t do_ceil_w_s(float value) { return static_cast<int32_t>(std::llrint(std::ceil(value))); }
int32_t do_ceil_w_d(double value) { return static_cast<int32_t>(std::llrint(std::ceil(value))); }
int64_t do_ceil_l_s(float value) { return std::llrint(std::ceil(value)); }
int64_t do_ceil_l_d(double value) { return std::llrint(std::ceil(value)); }
int32_t do_floor_w_s(float value) { return static_cast<int32_t>(std::llrint(std::floor(value))); }
int32_t do_floor_w_d(double value) { return static_cast<int32_t>(std::llrint(std::floor(value))); }
int64_t do_floor_l_s(float value) { return std::llrint(std::floor(value)); }
int64_t do_floor_l_d(double value) { return std::llrint(std::floor(value)); }
float do_sqrt_s(float value) { return std::sqrt(value); }
double do_sqrt_d(double value) { return std::sqrt(value); }

uint32_t get_cop1_cs() {
    switch (std::fegetround()) {
    case FE_TOWARDZERO:
        return 1;
    case FE_UPWARD:
        return 2;
    case FE_DOWNWARD:
        return 3;
    default:
        return 0;
    }
}

void set_cop1_cs(uint32_t value) {
    constexpr int modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
    std::fesetround(modes[value & 3]);
}

} // namespace D64Edorid
