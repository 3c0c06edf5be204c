// Stands in for the draw-call machinery, the end of a frame and the
// display-list timer until they land: pending draws accumulate in the draw
// call and are never handed on, pairs are closed without bookkeeping, and a
// full sync records nothing.
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void State::loadDrawState() { drawStatus.reset(); }

void State::flush() {}

void State::submitFramebufferPair(FramebufferPair::FlushReason reason) {
    FramebufferPair& pair = currentFramebufferPair();
    if (pair.flushReason == FramebufferPair::FlushReason::None) {
        pair.flushReason = reason;
    }
}

void State::fullSync() {}

void State::checkRDRAM() {}

void State::listProcessBegin() {}

void State::listProcessEnd() {}

} // namespace Lantern
