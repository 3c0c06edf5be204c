// What the shell uses of controllers and touch, and the platform layer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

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
// The Receiver Buttons feature's change to a port's input.
void receiver_targets_filter(int port, uint16_t* buttons, float* x, float* y);

// Development requests, carried out on the UI thread.
void dev_virtual_pad(bool add, int number);
void dev_open_menu(const std::string& tab);
void dev_set_option(const std::string& config, const std::string& key, const std::string& value);
// The face-button layout (0-3) of the controllers now on a port (0-3).
void port_layout_set(int port, int layout);

void early_init();
void window_created(SDL_Window* window);
void install_app_menu(const char* name);
void ios_keep_landscape();
// The end of the signing profile inside the app, in seconds since the epoch.
std::optional<int64_t> bundle_provision_expiry();

} // namespace quarn

namespace quarn {

// Starts the program again with the same arguments.
void relaunch_self(char** argv);

} // namespace quarn
