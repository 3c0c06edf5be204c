// The two pages of Sync over Wi-Fi: the start page that offers sending or
// getting, and the page that shows the code while this device sends.
#pragma once

#include <setup/firstrun_ui.hpp>

#include <string>

namespace quarn::sync_screens {

// False for a page that is not one of Sync over Wi-Fi's.
bool wifi_page(firstrun_ui::Screen& screen, int& back);
// The note and button label of the sending page for a send state and the
// seconds left.
std::string sending_note(int state, int seconds);

} // namespace quarn::sync_screens
