// The double-precision math routines' shared steps, on host doubles.
#pragma once

#include "../library_code.hpp"

#include <cstdint>

namespace boot::math {

// Reports a domain error (type 1) for the routine named at `name` through
// the game's error report; returns what the report returns, 0.0.
double report_domain_error(uint8_t* rdram, dideve_context* ctx, uint32_t name, double first, double second);

int64_t double_to_integer(double value);
double integer_to_double(int64_t value);
double square_root(uint8_t* rdram, dideve_context* ctx, double x);
double truncate(double x);
double arc_sine(uint8_t* rdram, dideve_context* ctx, double x);
double arc_tangent(uint8_t* rdram, double x);
double arc_tangent2(uint8_t* rdram, dideve_context* ctx, double y, double x);
// The angle of the fixed-point vector (x, y) by CORDIC iterations.
double cordic_angle(uint8_t* rdram, int64_t x, int64_t y);

} // namespace boot::math
