// Start-up and window hooks that other desktops need and Windows does not.
#include <quarn/platform.hpp>

namespace quarn {

void early_init() {}
void disable_press_and_hold() {}
void window_created(SDL_Window*) {}
void install_app_menu(const std::string&) {}
long window_number(void*) { return 0; }

} // namespace quarn
