// The replay screen's look: banner, corner mark, timeline and buttons over
// the ring frame the renderer presents.
#pragma once

namespace quarn::replay {

// Builds the screen at its first opening and refreshes its ticks and
// button glyphs at every opening.
void view_show();
void view_hide();
// Applies the playback's state to the elements that changed.
void view_tick();

} // namespace quarn::replay
