// What the shell uses of the UI toolkit and its configuration pages.
#pragma once

namespace dideveui {

// Shows a modal error box (blocking the caller), then logs "[ERROR] text".
void message_box(const char* text);

namespace config::sound {
// The main volume setting, 0 to 100.
double get_main_volume();
} // namespace config::sound

} // namespace dideveui
