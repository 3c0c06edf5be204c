// The crews' step of the UI tick.
#pragma once

namespace quarn {

// UI thread, at most every 50 ms: the background headshot preload and the
// all-star code prompt.
void crew_update();

} // namespace quarn
