// Thread helpers of the renderer: every renderer thread names itself.
#pragma once

#include <cstdint>
#include <string>

namespace Lantern {

struct Thread {
    enum class Priority : int {
        // Background work that must not take time from the frame's threads.
        Low = 0,
        Normal = 1,
    };

    // Platforms that limit thread names keep the first characters.
    static void setCurrentThreadName(const std::string& name);
    // Best effort: a platform that refuses the change keeps the priority.
    static void setCurrentThreadPriority(Priority priority);
    static void sleepMilliseconds(uint32_t milliseconds);
};

} // namespace Lantern
