// Presses too short to be seen by polling: an SDL event watch keeps every
// controller button press until the next read of that pad takes it.
#pragma once

#include <cstdint>

namespace quarn::ports {

// Installed once for the run, by the first read of a pad.
void install_latch_watch();
// The buttons (bit per SDL button) pressed since the pad's last read, less
// than 151 ms ago; the pad's latched presses are then forgotten.
uint32_t take_kept(int32_t instance_id);

} // namespace quarn::ports
