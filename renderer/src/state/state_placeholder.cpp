// Stands in for the check of console memory until the workload keeps a
// framebuffer change pool: framebuffers the game's CPU changed are not
// uploaded.
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void State::checkRDRAM() {}

} // namespace Lantern
