/*
 * Suspends the calling thread for a number of milliseconds; zero returns at once without a sleep
 * call.
 */
#include "lantern/common/lantern_thread.hpp"

#include <chrono>
#include <thread>

namespace Lantern {

void Thread::sleepMilliseconds(uint32_t milliseconds) {
    if (milliseconds == 0) {
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Lantern
