/*
 * Reads rescue_watch's stall limit from the environment once; an unset, unreadable, zero or
 * negative value gives 5 seconds, while "3x" gives 3.
 */
#include <saves/rescue.hpp>

#include <cstdlib>

double quarn::rescue_after_s() {
    static const double seconds = [] {
        constexpr double fallback = 5.0;
        const char* value = std::getenv("QUARN_RESCUE_AFTER");
        if (value == nullptr)
            return fallback;
        char* end = nullptr;
        const double read = std::strtod(value, &end);
        return end != value && read > 0 ? read : fallback;
    }();
    return seconds;
}
