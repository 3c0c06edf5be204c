#include <quarn/device_services.hpp>

// Until the platform layer exists: its start-up steps have nothing to do on
// the desktop and no app carries a signing profile there.
void quarn::early_init() {}
void quarn::window_created(SDL_Window*) {}
void quarn::install_app_menu(const char*) {}
void quarn::ios_keep_landscape() {}
std::optional<int64_t> quarn::bundle_provision_expiry() { return std::nullopt; }

void quarn::relaunch_self(char**) {}
