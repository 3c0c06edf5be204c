/*
 * Holds a process-wide filter mode that a hook can set and that is otherwise taken from the
 * environment on first use.
 */
#include "lantern/render/lantern_fast_filter.hpp"

#include <cstdlib>

namespace Lantern {

// Negative means undecided, so storing a negative mode makes the next read consult the environment
// again.
std::atomic<int32_t> fastFilterMode{-1};

namespace {

int32_t modeFromEnvironment() {
    // This variable wins over the other one even when it is 0; text that is not a number also
    // gives 0.
    if (const char* value = std::getenv("QUARN_FAST_FILTER")) {
        return std::atoi(value);
    }
    return std::getenv("QUARN_LEAN") != nullptr ? 1 : 0;
}

} // namespace

int fastFilterModeNow() {
    int32_t mode = fastFilterMode.load(std::memory_order_acquire);
    if (mode < 0) {
        // A mode the hook stores meanwhile wins over the environment.
        int32_t expected = mode;
        const int32_t fromEnvironment = modeFromEnvironment();
        if (fastFilterMode.compare_exchange_strong(expected, fromEnvironment)) {
            mode = fromEnvironment;
        } else {
            // The failed exchange has put the stored mode into expected.
            mode = expected;
        }
    }
    return (mode == 1 || mode == 2) ? mode : 0;
}

} // namespace Lantern

void quarn_lantern_fast_filter(int mode) { Lantern::fastFilterMode.store(mode, std::memory_order_release); }
