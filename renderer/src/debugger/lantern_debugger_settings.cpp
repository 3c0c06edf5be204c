/*
 * Turns the two picked indices into inclusive limits on pairs and calls, a negative index meaning
 * no limit.
 */
#include "lantern/debugger/lantern_debugger_settings.hpp"

#include <algorithm>

namespace Lantern {

uint32_t DebuggerRenderer::pairLimit(uint32_t pairCount) const {
    return framebufferIndex < 0 ? pairCount : std::min(pairCount, uint32_t(framebufferIndex) + 1);
}

// With index 4, five calls are allowed in all: 3 before leave 2, and 7 before leave 0 instead of
// wrapping.
uint32_t DebuggerRenderer::callLimit(uint32_t callsBefore) const {
    if (globalDrawCallIndex < 0) {
        return UINT32_MAX;
    }
    const uint32_t drawn = uint32_t(globalDrawCallIndex) + 1;
    return drawn > callsBefore ? drawn - callsBefore : 0;
}

} // namespace Lantern
