// Thread helpers of the renderer: every renderer thread names itself.
#pragma once

#include <cstdint>
#include <string>

namespace Lantern {

struct Thread {
    // Levels lowest first. Platforms without as many steps fold them:
    // Linux lowers only Low.
    enum class Priority : int {
        // Background work that must not take time from the frame's threads
        // (the shader builders); on Windows the idle priority.
        Low = 0,
        Lowest = 1,
        // The texture stream workers.
        BelowNormal = 2,
        Normal = 3,
        AboveNormal = 4,
        Highest = 5,
    };

    // Platforms that limit thread names keep the first characters.
    static void setCurrentThreadName(const std::string& name);
    // Best effort: a platform that refuses the change keeps the priority.
    static void setCurrentThreadPriority(Priority priority);
    static void sleepMilliseconds(uint32_t milliseconds);
};

} // namespace Lantern
