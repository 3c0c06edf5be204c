// What the Sync over Wi-Fi pages' buttons do at the driver's next tick,
// and the once-a-second redraw of the sending page.
#pragma once

namespace quarn::sync_screens {

// False for a code that is not Sync over Wi-Fi's.
bool carry_out_wifi(int code);
void sending_countdown();

} // namespace quarn::sync_screens
