#include <quarn/device_services.hpp>

#include <dideveinput/profiles.hpp>

// Until the controllers and the platform layer exist: port 1 plays with
// what the input mapping reads for player 1 (the keyboard and every
// controller, in single-player mode), the other ports have nothing, their
// development requests have nothing to change, the platform's start-up
// steps have nothing to do on the desktop and no app carries a signing
// profile there.
void quarn::controllers_init() {}
void quarn::controllers_update() {}
bool quarn::port_connected(int port) { return port == 0; }

bool quarn::port_input(int port, uint16_t* buttons, float* x, float* y) {
    *buttons = 0;
    *x = 0;
    *y = 0;
    if (port != 0) {
        return false;
    }
    return dideveinput::profiles::get_n64_input(0, buttons, x, y);
}

void quarn::ports_update_rumble() {}
void quarn::port_set_rumble(int, bool) {}
void quarn::touch_controls_init() {}
void quarn::touch_controls_update(SDL_Window*) {}
void quarn::receiver_targets_update(SDL_Window*) {}
void quarn::receiver_targets_filter(int, uint16_t*, float*, float*) {}
void quarn::dev_virtual_pad(bool, int) {}
void quarn::dev_open_menu(const std::string&) {}
void quarn::dev_set_option(const std::string&, const std::string&, const std::string&) {}
void quarn::port_layout_set(int, int) {}

void quarn::early_init() {}
void quarn::window_created(SDL_Window*) {}
void quarn::install_app_menu(const char*) {}
void quarn::ios_keep_landscape() {}
std::optional<int64_t> quarn::bundle_provision_expiry() { return std::nullopt; }

void quarn::relaunch_self(char**) {}
