// The UI tick's checks of what the controllers hold beside the game's
// input: the fullscreen chord, the hotkey chords held with a stick click,
// the development-mode chord and the replay button.
#pragma once

namespace quarn::ports {

// Once per UI tick; takes pads_mutex itself.
void check_hotkeys();

} // namespace quarn::ports
