#include <divederirid/input.hpp>

#include <algorithm>
#include <cmath>

namespace divederirid {

// The console stick's gate is an octagon: full deflection reads 82 on an
// axis and 69 on each axis of a diagonal. Every step stays in single
// precision, as the stick values the game sees depend on its rounding.
StickPosition convert_to_n64_range(float x, float y) {
    const float angle = std::atan2(y, x);
    float from_axis = std::fmod(angle + 6.2831855f, 1.5707964f);
    if (from_axis > 0.7853982f) {
        from_axis = 1.5707964f - from_axis;
    }
    const float edge = std::sin(3.1415927f - from_axis - 1.3941457f);
    const float magnitude = std::min(std::sqrt(x * x + y * y), 1.0f) * (80.7239f / edge);
    return {static_cast<int8_t>(static_cast<int>(std::cos(angle) * magnitude)),
            static_cast<int8_t>(static_cast<int>(std::sin(angle) * magnitude))};
}

} // namespace divederirid
