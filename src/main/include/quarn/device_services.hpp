// What the shell uses of input mapping, controllers and touch, and the
// platform layer.
#pragma once

#include <SDL.h>

namespace dideveinput {

// Pumps SDL's events and hands them to the UI and the controls.
void handle_events();
void poll_inputs();

namespace players {
void set_single_player_mode(bool single);
}

} // namespace dideveinput

namespace quarn {

void controllers_init();
void controllers_update();
bool port_connected(int port);
void ports_update_rumble();
void port_set_rumble(int port, bool on);
void touch_controls_init();
void touch_controls_update(SDL_Window* window);
void receiver_targets_update(SDL_Window* window);

void early_init();
void window_created(SDL_Window* window);
void install_app_menu(const char* name);
void ios_keep_landscape();

} // namespace quarn

namespace quarn {

// Starts the program again with the same arguments.
void relaunch_self(char** argv);

} // namespace quarn
