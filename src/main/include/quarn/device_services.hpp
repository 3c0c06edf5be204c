// What the shell uses of controllers, touch and phone pads, and the
// platform layer.
#pragma once

#include <input/controllers.hpp>
#include <input/ds_stylus.hpp>
#include <input/port_input.hpp>
#include <input/receiver_targets.hpp>
#include <input/touch_controls.hpp>

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

// Hands the controllers the shell's status line and development input, the
// save states and the game's state they track.
void install_pad_services();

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
