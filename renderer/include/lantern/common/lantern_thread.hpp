// Thread helpers of the renderer: every renderer thread names itself.
#pragma once

#include <cstdint>
#include <string>

namespace Lantern {

struct Thread {
    // Platforms that limit thread names keep the first characters.
    static void setCurrentThreadName(const std::string& name);
    static void sleepMilliseconds(uint32_t milliseconds);
};

} // namespace Lantern
