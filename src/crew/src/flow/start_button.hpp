// The Start button of the game controllers, which plays from the crew page
// and the Season pre-game page.
#pragma once

namespace quarn::crew {

// UI thread: whether Start is down on the controller of any port 0 to 3.
bool start_button_down();

} // namespace quarn::crew
