// How one controller reads one console input through the input mapping's
// bindings, with the switches that change what its shoulders, triggers and
// face buttons mean.
#pragma once

#include <dideveinput/input_types.hpp>

#include <SDL.h>

#include <cstdint>

namespace quarn::ports {

// The environment's switches, read once at first use.
bool shoulders_are_triggers();
bool one_stick();
// The two-screen stack holds the pad upright: B and X exchange, the left
// shoulder reads the right one and the right stick turns by a quarter.
bool held_upright();

// 0 to 1: the sum of the input's two binding slots. `kept` holds the
// pad's latched presses (bit per SDL button).
float binding_value(SDL_GameController* controller, int32_t instance_id, int profile, dideveinput::GameInput input,
                    uint32_t kept);

// The chord modifier: the right stick click, or the left one on a pad with
// one stick.
bool hotkey_down(SDL_GameController* controller);

bool button_held(SDL_GameController* controller, SDL_GameControllerButton button);
bool trigger_beyond(SDL_GameController* controller, SDL_GameControllerAxis axis, int threshold);

} // namespace quarn::ports
