// Float-to-integer conversions that stay defined for every input: display
// lists are data the game or a mod builds, so a matrix or a coordinate may
// hold any value, and C++ leaves converting an out-of-range float undefined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Lantern {

// Truncates toward zero; NaN gives 0 and values beyond the range saturate.
inline int32_t truncateToInt32(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Rounds up; NaN gives 0 and values beyond the range saturate. Faster
// than rounding with the library where the processor has no rounding
// instruction.
inline int32_t ceilToInt32(float value) {
    if (value > -2147483648.0f && value < 2147483648.0f) {
        const int32_t truncated = static_cast<int32_t>(value);
        return float(truncated) < value ? truncated + 1 : truncated;
    }
    return truncateToInt32(value);
}

// A whole number of pixels in quarter pixels, saturating.
inline int32_t quarterPixels(int32_t pixels) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(pixels) * 4, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The same for a double.
inline int32_t truncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483649.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace Lantern
