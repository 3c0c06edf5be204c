#include <quarn/device_services.hpp>

#include <dideve/current_game.hpp>
#include <divederirid/game_status.hpp>

// Until input mapping, controllers and the platform layer exist: events are
// pumped and a close request quits, no controller is connected, and the
// platform's start-up steps have nothing to do on the desktop.
void dideveinput::handle_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            divederirid::quit();
        }
    }
}

void dideveinput::poll_inputs() {}
void dideveinput::players::set_single_player_mode(bool) {}

void quarn::controllers_init() {}
void quarn::controllers_update() {}
bool quarn::port_connected(int) { return false; }
void quarn::ports_update_rumble() {}
void quarn::port_set_rumble(int, bool) {}
void quarn::touch_controls_init() {}
void quarn::touch_controls_update(SDL_Window*) {}
void quarn::receiver_targets_update(SDL_Window*) {}

void quarn::early_init() {}
void quarn::window_created(SDL_Window*) {}
void quarn::install_app_menu(const char*) {}
void quarn::ios_keep_landscape() {}

void quarn::relaunch_self(char**) {}
