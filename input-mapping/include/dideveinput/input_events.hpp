// Every SDL event of the process passes here on the UI thread: controllers
// are hot-plugged, sensor and mouse samples feed the input state, a running
// binding scan captures a key, button or stick, and what the UI should see
// is forwarded to it.
#pragma once

#include <dideveinput/input_types.hpp>

#include <cstdint>

union SDL_Event;

namespace dideveinput {

// Drains SDL's queue through the event filter.
void handle_events();
// 1 when the event ends the process, else 0.
int sdl_event_filter(void* userdata, SDL_Event* event);
void queue_if_enabled(SDL_Event* event);
// Gives every controller first seen in single-player mode its own profile.
void purge_deferred_controller_profiles();

namespace binding {

void start_scanning(int player, GameInput input, int binding_index, InputDevice device);
void stop_scanning();
void set_scanned_input(InputField field);
bool is_binding();
InputDevice get_scanning_device();
GameInput get_scanning_game_input();
// The controller by its SDL joystick instance id.
bool is_controller_being_bound(int32_t instance_id);
bool should_skip_events();
void stop_skipping_events();

} // namespace binding

} // namespace dideveinput
