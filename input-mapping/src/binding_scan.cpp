/*
 * Holds the state of one binding scan: the player, game input, slot and device that wait for a new
 * binding. start_scanning fills it, the event handlers query it, and set_scanned_input stores the
 * result in the player's profile and ends the scan. Ending a scan raises a skip flag that
 * queue_if_enabled consults until stop_skipping_events clears it.
 */
#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include "binding_cancel.hpp"
#include "controller_lock.hpp"
#include "state_reset.hpp"

#include <SDL2/SDL_gamecontroller.h>

namespace dideveinput::binding {

namespace {

// start_scanning and stop_scanning fill this by position, so swapping two fields of the same type
// would still compile and mix up their values.
struct BindingState {
    bool scanning = false;
    bool skipping_events = false;
    int player = -1;
    GameInput game_input = GameInput::COUNT;
    int binding_index = -1;
    InputDevice device = InputDevice::NoDevice;
};

BindingState binding_state;

} // namespace

void start_scanning(int player, GameInput input, int binding_index, InputDevice device) {
    // Replaces the whole state: a scan already running is dropped without storing anything, and a
    // pending skip flag is cleared.
    binding_state = {true, false, player, input, binding_index, device};
}

// The event that ended the scan, and the rest of its batch, reach nobody.
void stop_scanning() { binding_state = {false, true, -1, GameInput::COUNT, -1, InputDevice::NoDevice}; }

void set_scanned_input(InputField field) {
    const int profile = profiles::get_input_profile_for_player(binding_state.player, binding_state.device);
    if (profile >= 0) {
        profiles::set_input_binding(profile, binding_state.game_input, static_cast<size_t>(binding_state.binding_index),
                                    field);
    }
    // Runs whether or not a profile was found, and has to come last because it wipes the player,
    // input and slot used above.
    stop_scanning();
}

bool is_binding() { return binding_state.scanning; }

InputDevice get_scanning_device() { return binding_state.device; }

GameInput get_scanning_game_input() { return binding_state.game_input; }

bool is_controller_being_bound(SDL_JoystickID instance_id) {
    // The device is NoDevice once a scan has ended, so the answer is then false without a separate
    // test of scanning.
    if (binding_state.device != InputDevice::Controller) {
        return false;
    }
    if (players::is_single_player_mode()) {
        return true;
    }
    if (binding_state.player < 0 || static_cast<size_t>(binding_state.player) >= max_player_slots) {
        return false;
    }
    SDL_GameController* controller = nullptr;
    {
        std::lock_guard lock(controllers_mutex());
        controller = players::get_player(static_cast<size_t>(binding_state.player), false).controller;
    }
    return controller != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance_id;
}

// A controller scan is cancelled by a button bound to Toggle Menu in the
// controller profile being edited; a keyboard profile's Toggle Menu key has
// no button number to compare with.
bool is_scan_cancel_button(int button) {
    if (binding_state.player < 0 || static_cast<size_t>(binding_state.player) >= max_player_slots) {
        return false;
    }
    const int profile = profiles::get_input_profile_for_player(binding_state.player, InputDevice::Controller);
    if (profile < 0) {
        return false;
    }
    for (size_t slot = 0; slot < 2; ++slot) {
        const InputField& field = profiles::get_input_binding(profile, GameInput::TOGGLE_MENU, slot);
        // The type has to match as well as the number: an axis binding with input_id 4 is not
        // button 4.
        if (field.input_type == static_cast<uint32_t>(InputType::ControllerButton) && field.input_id == button) {
            return true;
        }
    }
    return false;
}

bool should_skip_events() { return binding_state.skipping_events; }

void stop_skipping_events() { binding_state.skipping_events = false; }

} // namespace dideveinput::binding

// Clears the skip flag too, whereas stop_scanning sets it.
void dideveinput::reset_binding_scan_state() { binding::binding_state = {}; }
