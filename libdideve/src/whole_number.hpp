// Doubles made 32-bit integers where a setting or a mod asks for a whole
// number.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace dideve {

// Truncates toward zero; a value beyond the range keeps its nearest end
// rather than wrapping into another number (the plain conversion is
// undefined there), and NaN is 0.
inline int32_t whole_number(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(truncated);
}

} // namespace dideve
