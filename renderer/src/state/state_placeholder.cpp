// Stands in for the end of a frame until framebuffer tracking and the GPU
// hand-off land: pairs are closed without bookkeeping, console memory is
// not checked, and a full sync records nothing.
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void State::submitFramebufferPair(FramebufferPair::FlushReason reason) {
    FramebufferPair& pair = currentFramebufferPair();
    if (pair.flushReason == FramebufferPair::FlushReason::None) {
        pair.flushReason = reason;
    }
}

void State::fullSync() {}

void State::checkRDRAM() {}

} // namespace Lantern
