// The desktop's window system needs no preparation before start-up, has no
// press-and-hold accent menu to turn off, and gives windows no menu bar of
// the app's own, so these hooks have nothing to do here.
#include <quarn/platform.hpp>

void quarn::early_init() {}
void quarn::disable_press_and_hold() {}
void quarn::window_created(SDL_Window*) {}
void quarn::install_app_menu(const std::string&) {}
long quarn::window_number(void*) { return 0; }
