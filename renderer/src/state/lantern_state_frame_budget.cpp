// A display list may loop for ever, or repeat commands that record a great
// deal: the frame it fills stops at a size far above any the game makes,
// and is handed over as it stands.
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

bool State::frameOverBudget() const {
    return frameCommandCount >= maxFrameCommands || currentWorkload().recordedBytes() >= maxFrameRecordBytes;
}

void State::endFrameOverBudget() {
    reportBadCommand("A frame's display lists run past what one frame may hold; the frame is ended there.");
    // The lists the walk was in are left: their return addresses mean
    // nothing to the next frame's lists.
    returnAddressStack.clear();
    fullSync();
    dpInterrupt();
}

} // namespace Lantern
