// What the shell uses of controllers and touch, and the platform layer.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace quarn {

void controllers_init();
void controllers_update();
bool port_connected(int port);
// A port's console buttons and stick (-1 to 1) from every input mapped to
// it; false when the port has no controller.
bool port_input(int port, uint16_t* buttons, float* x, float* y);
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
