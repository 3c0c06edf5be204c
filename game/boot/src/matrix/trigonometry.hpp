// The reduced argument's odd polynomial that sine and cosine share.
#pragma once

#include "../library_code.hpp"

#include <boot/console_library_names.hpp>

namespace boot::gu {

// float(d + (d·q)·P(q)) with q = d·d and P(q) = ((P4·q + P3)·q + P2)·q + P1,
// the coefficients being the four doubles of the routine's table.
inline float odd_polynomial(uint8_t* rdram, const ReducedArgumentConstants& constants, double d) {
    const double p1 = read_double(rdram, constants.coefficients);
    const double p2 = read_double(rdram, constants.coefficients + 8);
    const double p3 = read_double(rdram, constants.coefficients + 16);
    const double p4 = read_double(rdram, constants.coefficients + 24);
    const double q = d * d;
    const double polynomial = ((p4 * q + p3) * q + p2) * q + p1;
    return static_cast<float>(d + (d * q) * polynomial);
}

// d − n·π, with π in a high part and a low correction.
inline double reduce(uint8_t* rdram, const ReducedArgumentConstants& constants, double d, double n) {
    return (d - n * read_double(rdram, constants.pi_high)) - n * read_double(rdram, constants.pi_low);
}

} // namespace boot::gu
