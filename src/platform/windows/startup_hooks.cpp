// Start-up and window hooks. Windows needs only the order in which ending
// threads tear down their thread_local objects; the rest are other
// desktops' needs.
#include <quarn/platform.hpp>

#include "thread_exit_order.hpp"

namespace quarn {

void early_init() { order_thread_exit(); }
void disable_press_and_hold() {}
void window_created(SDL_Window*) {}
void install_app_menu(const std::string&) {}
long window_number(void*) { return 0; }

} // namespace quarn
