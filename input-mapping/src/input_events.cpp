/*
 * Drains SDL's event queue and decides whether an event feeds the binding scan, the controller or
 * mouse state, a service call or the service's event queue. handle_events polls and hands the
 * event to sdl_event_filter, which picks a handler by type; the mouse mode is refreshed after each
 * one. During a scan a suitable key, button or stick movement becomes the new binding and is not
 * queued. Controllers that connect in single-player mode are set aside until
 * purge_deferred_controller_profiles gives them profiles.
 */
#include <dideveinput/input_events.hpp>
#include <dideveinput/input_state.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include "binding_cancel.hpp"
#include "service_calls.hpp"
#include "state_reset.hpp"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dideveinput {

namespace {

constexpr float radians_to_degrees = 57.29578f;
constexpr float standard_gravity = 9.80665f;
constexpr float yaw_relax_factor = 1.41f;
constexpr uint32_t axis_deflected_event = SDL_USEREVENT;

// Keyed by identity hash, so a controller that reconnects before the purge takes up one entry.
std::unordered_map<uint64_t, ControllerGUID> deferred_controller_profiles;
std::vector<std::filesystem::path> drop_state;
// Once set, handle_events processes no further events until the state is reset.
bool exited = false;
bool started = false;

// A scan for one of these inputs refuses stick axes and the D-pad, so they can be bound to other
// buttons or to keys only.
bool is_menu_confirm_input(GameInput input) {
    return input == GameInput::TOGGLE_MENU || input == GameInput::ACCEPT_MENU || input == GameInput::APPLY_MENU;
}

int get_or_create_controller_profile_index(const ControllerGUID& guid) {
    const std::string key = profiles::get_string_from_controller_guid(guid);
    const int existing = profiles::get_input_profile_by_key(key);
    if (existing >= 0) {
        return existing;
    }
    const int index = profiles::add_input_profile(key, "Controller", InputDevice::Controller, false);
    if (index >= 0) {
        // Defaults go into a newly made profile only; one found by its key keeps the bindings it
        // has.
        profiles::reset_profile_bindings(index, InputDevice::Controller);
    }
    return index;
}

void handle_key_down(SDL_Event* event) {
    const SDL_Keysym& keysym = event->key.keysym;
    // Key repeats are dropped while the game takes input. With game input disabled they go on to
    // the queue, so a held key can repeat there.
    if (!game_input_disabled() && event->key.repeat != 0) {
        return;
    }
    if (keysym.scancode == SDL_SCANCODE_F11 || should_override_keystate(keysym.scancode, keysym.mod)) {
        service::toggle_fullscreen();
    }
    if (binding::is_binding()) {
        // Escape ends a scan for either device, which also means a scan cannot bind it.
        if (keysym.scancode == SDL_SCANCODE_ESCAPE) {
            binding::stop_scanning();
        } else if (binding::get_scanning_device() == InputDevice::Keyboard) {
            binding::set_scanned_input({static_cast<uint32_t>(InputType::KeyboardKey), keysym.scancode});
        }
        // During a controller scan the other keys are swallowed here, so they do not act on the UI
        // behind it.
        return;
    }
    if (!should_override_keystate(keysym.scancode, keysym.mod)) {
        // Repeats are still queued below but are not noted as a new press.
        if (event->key.repeat == 0)
            note_key_down(keysym.scancode);
        queue_if_enabled(event);
    }
}

void handle_axis_motion(SDL_Event* event) {
    const SDL_ControllerAxisEvent& motion = event->caxis;
    // Also false when no controller scan is running, so ordinary stick movement takes this branch.
    if (!binding::is_controller_being_bound(motion.which)) {
        queue_if_enabled(event);
        return;
    }
    if (is_menu_confirm_input(binding::get_scanning_game_input())) {
        return;
    }
    // Scales to -1.0 up to just under 1.0. A raw value of 16384 gives exactly 0.5 and is still
    // ignored, while 16385 counts as a deliberate push; this keeps stick drift from being bound.
    const float value = motion.value / 32768.0f;
    if (value <= 0.5f && value >= -0.5f) {
        return;
    }
    // Tells the UI this stick is already deflected, so it does not navigate
    // with it until the stick returns to rest.
    SDL_Event deflected{};
    deflected.type = axis_deflected_event;
    deflected.user.code = motion.axis;
    // Queued directly, so neither the skip flag nor disabled input can hold it back.
    service::queue_event(deflected);
    // Adding one gives axis 0 a usable sign. Axis 1 pushed to -1.0 is stored as -2, the same form
    // the default mappings use.
    const int32_t axis_id = motion.axis + 1;
    binding::set_scanned_input({static_cast<uint32_t>(InputType::ControllerAxis), value > 0.5f ? axis_id : -axis_id});
}

void handle_button_down(SDL_Event* event) {
    const SDL_ControllerButtonEvent& press = event->cbutton;
    if (!binding::is_binding() || !binding::is_controller_being_bound(press.which)) {
        queue_if_enabled(event);
        return;
    }
    // Tested before the press is stored, so a button already bound to Toggle Menu cancels the scan
    // and cannot be bound to another input this way.
    if (binding::is_scan_cancel_button(press.button)) {
        binding::stop_scanning();
        return;
    }
    if (binding::get_scanning_device() != InputDevice::Controller) {
        return;
    }
    // The range test works because SDL numbers the four D-pad buttons consecutively.
    const bool dpad = press.button >= SDL_CONTROLLER_BUTTON_DPAD_UP && press.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    if (dpad && is_menu_confirm_input(binding::get_scanning_game_input())) {
        // The press is ignored and the scan goes on waiting.
        return;
    }
    binding::set_scanned_input({static_cast<uint32_t>(InputType::ControllerButton), press.button});
}

void handle_controller_added(const SDL_ControllerDeviceEvent& added) {
    SDL_GameController* controller = SDL_GameControllerOpen(added.which);
    std::printf("Controller added: %d\n", added.which);
    if (controller != nullptr) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
        const char* path = SDL_GameControllerPath(controller);
        std::printf("  Instance ID: %d\n", SDL_JoystickInstanceID(joystick));
        std::printf("  Path: %s\n", path == nullptr ? "" : path);
        add_controller_state(added.which, controller);
        // SDL leaves sensors off until they are enabled. Motion is computed from both readings, so
        // a controller with just one of them has neither switched on.
        if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_GYRO) &&
            SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL)) {
            SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_GYRO, SDL_TRUE);
            SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
        }
    }
    const ControllerGUID guid = profiles::get_guid_from_sdl_controller(controller);
    // A known controller keeps the profile it is already linked to.
    if (profiles::get_controller_by_guid(guid) >= 0) {
        return;
    }
    if (players::is_single_player_mode()) {
        deferred_controller_profiles[guid.hash] = guid;
    } else {
        profiles::add_controller(guid, get_or_create_controller_profile_index(guid));
    }
}

// Acceleration samples are only stored; a gyro sample then advances the motion with the latest
// stored acceleration and adds the resulting rotation.
void handle_sensor_update(const SDL_ControllerSensorEvent& sensor) {
    if (sensor.sensor == SDL_SENSOR_GYRO) {
        ControllerState& state = get_controller_state(sensor.which);
        // Timestamps are in milliseconds, so samples 4 ms apart give 0.004 seconds. The stored
        // timestamp is replaced after this, or the difference would be zero.
        const float delta_seconds = static_cast<float>(sensor.timestamp - state.last_sensor_timestamp) * 0.001f;
        state.motion.process_motion(sensor.data[0] * radians_to_degrees, sensor.data[1] * radians_to_degrees,
                                    sensor.data[2] * radians_to_degrees, state.accelerometer[0], state.accelerometer[1],
                                    state.accelerometer[2], delta_seconds);
        state.last_sensor_timestamp = sensor.timestamp;
        const std::array<float, 2> rotation = state.motion.player_space_gyro(yaw_relax_factor);
        add_rotation_deltas(sensor.which, rotation[0], rotation[1]);
    } else if (sensor.sensor == SDL_SENSOR_ACCEL) {
        ControllerState& state = get_controller_state(sensor.which);
        // SDL reports metres per second squared; dividing by gravity gives multiples of g, so a
        // controller at rest reads about 1 in total.
        state.accelerometer = {sensor.data[0] / standard_gravity, sensor.data[1] / standard_gravity,
                               sensor.data[2] / standard_gravity};
    }
}

void update_mouse_mode() {
    const bool relative = service::has_mouse_sensitivity_option() && service::get_mouse_sensitivity() != 0.0 &&
                          !game_input_disabled() && service::is_game_started();
    // Relative mode hides the cursor whatever the service says; otherwise the service's own
    // setting decides.
    SDL_ShowCursor(!relative && service::get_cursor_visible() ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

} // namespace

void reset_input_event_state() {
    deferred_controller_profiles.clear();
    drop_state.clear();
    exited = false;
    started = false;
}

void queue_if_enabled(SDL_Event* event) {
    // Events refused here are dropped, not kept for later.
    if (!all_input_disabled() && !binding::should_skip_events()) {
        service::queue_event(*event);
    }
}

void purge_deferred_controller_profiles() {
    // The map has no fixed order, so new profiles need not be created in the order the controllers
    // were connected.
    for (const auto& [hash, guid] : deferred_controller_profiles) {
        profiles::add_controller(guid, get_or_create_controller_profile_index(guid));
    }
    deferred_controller_profiles.clear();
}

// Returns 1 only when the program is to quit, which makes handle_events stop; other events give 0.
int sdl_event_filter(void*, SDL_Event* event) {
    switch (event->type) {
    case SDL_QUIT:
        // Before a game has started it quits at once and skips the player assignment call below.
        // Afterwards it just opens the prompt and the loop carries on.
        if (!service::is_game_started()) {
            service::quit();
            return 1;
        }
        service::open_quit_game_prompt();
        service::activate_mouse();
        break;
    case SDL_KEYDOWN:
        handle_key_down(event);
        break;
    case SDL_MOUSEMOTION:
        // Movement adds to the game's mouse deltas only while game input is enabled, but the event
        // is offered to the queue in both cases.
        if (!game_input_disabled()) {
            add_mouse_deltas(static_cast<float>(event->motion.xrel), static_cast<float>(event->motion.yrel));
        }
        queue_if_enabled(event);
        break;
    case SDL_CONTROLLERAXISMOTION:
        handle_axis_motion(event);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        handle_button_down(event);
        break;
    case SDL_CONTROLLERBUTTONUP:
        // Bypasses queue_if_enabled: if a release fell into a skipped batch, a button queued
        // earlier as pressed would seem to stay held.
        service::queue_event(*event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        handle_controller_added(event->cdevice);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        std::printf("Controller removed: %d\n", event->cdevice.which);
        // On removal SDL puts the instance ID in which; on a device being added the same field is
        // a device index.
        remove_controller_state(event->cdevice.which);
        break;
    case SDL_CONTROLLERSENSORUPDATE:
        handle_sensor_update(event->csensor);
        break;
    case SDL_DROPBEGIN:
        drop_state.clear();
        break;
    case SDL_DROPFILE: {
        // SDL names the file in UTF-8; a path made from narrow text on
        // Windows would take each byte for a character.
        const std::string_view name(event->drop.file);
        drop_state.emplace_back(std::u8string(name.begin(), name.end()));
        // SDL2 leaves freeing this string to the receiver, so it happens after the path has been
        // copied from it.
        SDL_free(event->drop.file);
        break;
    }
    case SDL_DROPCOMPLETE:
        // Passes the files gathered since SDL_DROPBEGIN in one call; the list is emptied when the
        // next drop begins.
        service::drop_files(drop_state);
        break;
    default:
        queue_if_enabled(event);
        break;
    }
    // Runs for events the scan consumed or the queue refused as well, so player assignment does
    // not depend on either.
    playerassignment::process_sdl_event(*event);
    return 0;
}

void handle_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (exited) {
            break;
        }
        exited = sdl_event_filter(nullptr, &event) != 0;
        update_mouse_mode();
    }
    // Cleared only after the queue is drained, so events polled together with the one that ended a
    // scan are still skipped.
    binding::stop_skipping_events();
    // The started flag makes this call happen once, on the first pass that finds the game running,
    // even if no event arrived.
    if (!started && service::is_game_started()) {
        started = true;
        service::process_game_started();
    }
}

} // namespace dideveinput
