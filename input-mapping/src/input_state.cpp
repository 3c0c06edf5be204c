/*
 * Answers the game's questions about bound inputs, mixing a per-poll snapshot with live controller
 * reads. poll_inputs publishes SDL's key array, the modifiers and the latched keys, rebuilds the
 * list of detected controllers, and turns the motion gathered so far into the deltas that the gyro
 * and mouse getters scale. Buttons and axes are asked of SDL at query time, under the controllers
 * lock. Code that needs both locks takes the controllers lock first and the deltas lock second.
 */
#include <dideveinput/input_state.hpp>
#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>

#include "controller_lock.hpp"
#include "key_latch.hpp"
#include "service_calls.hpp"
#include "state_reset.hpp"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace dideveinput {

namespace {

// Left Alt (0x0100) and right Alt (0x0200) in SDL's modifier mask, so a non-zero AND means at
// least one is down.
constexpr uint16_t alt_modifiers = 0x0300;
constexpr int return_scancode = 40;
constexpr int max_button = 20;
// Axis ids are one-based and signed: 3 is the positive half of SDL axis 2, -3 its negative half.
// Zero could carry no sign, so it is not a valid id.
constexpr int max_axis_id = 6;

struct InputState {
    // SDL's own array; the pointer and its length never change once known.
    std::atomic<const uint8_t*> keys{nullptr};
    std::atomic<int> key_count{0};
    std::atomic<uint16_t> key_modifiers{0};

    // Guards the detected list and the state map. Other code borrows it through
    // controllers_mutex() to replace the players table.
    std::mutex controllers_mutex;
    std::vector<SDL_GameController*> detected_controllers;
    // Node-based: a state keeps its address until it is erased.
    std::unordered_map<SDL_JoystickID, ControllerState> controller_states;

    std::mutex deltas_mutex;
    // Motion of the last finished poll interval; the accumulator below gathers the next one.
    std::array<float, 2> mouse_delta{};
    std::array<float, 2> mouse_delta_accumulator{};
};

InputState state;
std::atomic<bool> right_analog_suppressed{false};

// The controllers one player reads: every detected one in single-player
// mode, else the player's own. Called with the controllers lock held.
template <typename Visit>
void for_each_player_controller(int player, Visit visit) {
    if (players::is_single_player_mode()) {
        for (SDL_GameController* controller : state.detected_controllers) {
            visit(controller);
        }
        return;
    }
    // The negative test comes first, because the cast would turn -1 into a huge index. get_player
    // throws on an index outside the table.
    if (player < 0 || static_cast<size_t>(player) >= max_player_slots) {
        return;
    }
    SDL_GameController* controller = players::get_player(static_cast<size_t>(player), false).controller;
    if (controller != nullptr) {
        visit(controller);
    }
}

bool controller_button_state(int player, int button) {
    if (button < 0 || button > max_button) {
        return false;
    }
    std::lock_guard lock(state.controllers_mutex);
    bool pressed = false;
    // One pressed controller is enough, so in single-player mode the pads act as one.
    for_each_player_controller(player, [&](SDL_GameController* controller) {
        pressed =
            pressed || SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
    });
    return pressed;
}

// Gives how far the axis is pushed towards the half the id's sign names, from 0 to 1. With id -2
// and a raw reading of -16384, SDL axis 1 gives -0.5, negated to 0.5; with id 2 the same reading
// clamps to 0.
float controller_axis_state(int player, int32_t axis_id, bool honour_suppression) {
    // Widened to 64 bits first, since the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t axis_number = std::llabs(static_cast<int64_t>(axis_id));
    if (axis_number < 1 || axis_number > max_axis_id) {
        return 0.0f;
    }
    const auto axis = static_cast<SDL_GameControllerAxis>(axis_number - 1);
    const bool suppressed = honour_suppression && right_analog_suppressed.load(std::memory_order_acquire) &&
                            (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY);
    std::lock_guard lock(state.controllers_mutex);
    float kept = 0.0f;
    for_each_player_controller(player, [&](SDL_GameController* controller) {
        // Full negative travel, -32768, gives exactly -1, while full positive travel, 32767, stops
        // just short of 1.
        const float raw = SDL_GameControllerGetAxis(controller, axis) / 32768.0f;
        float value = axis_id > 0 ? raw : -raw;
        if (suppressed) {
            value = 0.0f;
        }
        value = std::clamp(value, 0.0f, 1.0f);
        // The strongest controller wins; readings are not added up across controllers.
        if (value > kept) {
            kept = value;
        }
    });
    return std::clamp(kept, 0.0f, 1.0f);
}

bool key_pressed(int32_t scancode) {
    const uint8_t* keys = state.keys.load(std::memory_order_acquire);
    // The pointer is loaded before the count, the reverse of the order poll_inputs stores them in,
    // so a reader that sees a polled pointer also sees its length.
    if (keys == nullptr || scancode < 0 || scancode >= state.key_count.load(std::memory_order_acquire)) {
        return false;
    }
    // Tested before both key sources, so Return pressed with Alt reads as up even when the latch
    // holds it.
    if (scancode == return_scancode && (state.key_modifiers.load() & alt_modifiers) != 0) {
        return false;
    }
    // The array shows what is down now; the latch adds a key that went down and up again between
    // two polls.
    return keys[scancode] != 0 || latched_key_held(scancode);
}

} // namespace

void reset_input_state() {
    state.keys = nullptr;
    state.key_count = 0;
    state.key_modifiers = 0;
    reset_key_latch();
    {
        std::lock_guard lock(state.controllers_mutex);
        state.detected_controllers.clear();
        state.controller_states.clear();
    }
    {
        std::lock_guard lock(state.deltas_mutex);
        state.mouse_delta = {};
        state.mouse_delta_accumulator = {};
    }
    right_analog_suppressed = false;
}

std::mutex& controllers_mutex() { return state.controllers_mutex; }

void poll_inputs() {
    int key_count = 0;
    const uint8_t* keys = SDL_GetKeyboardState(&key_count);
    // Stored before the pointer: a reader that finds the array must not pair it with the initial
    // count of 0.
    state.key_count.store(key_count, std::memory_order_release);
    state.keys.store(keys, std::memory_order_release);
    state.key_modifiers.store(static_cast<uint16_t>(SDL_GetModState()));
    take_latched_keys();

    // Both locks, in their one order: a controller added on the UI thread
    // must not rehash the map while the deltas are latched from it.
    std::lock_guard controllers_lock(state.controllers_mutex);
    state.detected_controllers.clear();
    for (const auto& [id, controller_state] : state.controller_states) {
        // An entry can exist without a controller, because motion or a lookup for an unknown id
        // creates one. Such entries never reach the SDL calls.
        if (controller_state.controller != nullptr) {
            state.detected_controllers.push_back(controller_state.controller);
        }
    }
    std::lock_guard deltas_lock(state.deltas_mutex);
    // Each poll hands over the whole sum and starts again from zero, so motion that arrives
    // between two polls is counted once.
    for (auto& [id, controller_state] : state.controller_states) {
        controller_state.rotation_delta = controller_state.rotation_accumulator;
        controller_state.rotation_accumulator = {};
    }
    state.mouse_delta = state.mouse_delta_accumulator;
    state.mouse_delta_accumulator = {};
}

// Keyed by SDL's instance id, the id later events carry. An existing entry keeps its gathered
// motion and only has its controller replaced.
void add_controller_state(int, SDL_GameController* controller) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    std::lock_guard lock(state.controllers_mutex);
    state.controller_states[id].controller = controller;
}

void remove_controller_state(SDL_JoystickID instance_id) {
    std::lock_guard lock(state.controllers_mutex);
    state.controller_states.erase(instance_id);
}

// Inserts a default entry when the id is unknown, unlike get_controller_from_joystick_id, which
// leaves the map alone and returns null.
ControllerState& get_controller_state(SDL_JoystickID instance_id) {
    std::lock_guard lock(state.controllers_mutex);
    return state.controller_states[instance_id];
}

SDL_GameController* get_controller_from_joystick_id(SDL_JoystickID instance_id) {
    std::lock_guard lock(state.controllers_mutex);
    const auto found = state.controller_states.find(instance_id);
    return found == state.controller_states.end() ? nullptr : found->second.controller;
}

void add_rotation_deltas(SDL_JoystickID instance_id, float x, float y) {
    std::lock_guard controllers_lock(state.controllers_mutex);
    // The controllers lock is needed as well, since the lookup below may insert into the map.
    std::lock_guard deltas_lock(state.deltas_mutex);
    std::array<float, 2>& accumulator = state.controller_states[instance_id].rotation_accumulator;
    accumulator[0] += x;
    accumulator[1] += y;
}

void add_mouse_deltas(float x, float y) {
    std::lock_guard lock(state.deltas_mutex);
    state.mouse_delta_accumulator[0] += x;
    state.mouse_delta_accumulator[1] += y;
}

float get_input_analog(int player, const InputField& field) {
    switch (static_cast<InputType>(field.input_type)) {
    case InputType::ControllerAxis:
        return controller_axis_state(player, field.input_id, true);
    case InputType::ControllerButton:
        return controller_button_state(player, field.input_id) ? 1.0f : 0.0f;
    case InputType::KeyboardKey:
        return key_pressed(field.input_id) ? 1.0f : 0.0f;
    case InputType::Unbound:
        break;
    }
    return 0.0f;
}

// Bindings add up before the clamp: 0.7 from an axis and 1.0 from a key give 1.7, returned as 1.
// An empty span gives 0.
float get_input_analog(int player, std::span<const InputField> fields) {
    float sum = 0.0f;
    for (const InputField& field : fields) {
        sum += get_input_analog(player, field);
    }
    return std::clamp(sum, 0.0f, 1.0f);
}

bool get_input_digital(int player, const InputField& field) {
    switch (static_cast<InputType>(field.input_type)) {
    case InputType::ControllerAxis:
        // Half travel counts as pressed: a raw 16384 gives exactly 0.5 and passes, 16383 does not.
        return controller_axis_state(player, field.input_id, true) >= 0.5f;
    case InputType::ControllerButton:
        return controller_button_state(player, field.input_id);
    case InputType::KeyboardKey:
        return key_pressed(field.input_id);
    case InputType::Unbound:
        break;
    }
    return false;
}

bool get_input_digital(int player, std::span<const InputField> fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [player](const InputField& field) { return get_input_digital(player, field); });
}

// A dead zone of 100 percent or more swallows the whole stick rather than
// dividing by zero.
void apply_joystick_deadzone(float x, float y, float* out_x, float* out_y) {
    const float deadzone = static_cast<float>(service::get_joystick_deadzone() / 100.0);
    // Works on each axis alone, not on the stick's distance from its centre.
    const auto apply = [deadzone](float v) {
        if (deadzone >= 1.0f || std::fabs(v) < deadzone) {
            return 0.0f;
        }
        // Rescales what is left so that output starts at 0 on the edge of the dead zone and still
        // reaches 1. With a dead zone of 0.2, an input of 0.6 becomes 0.4 / 0.8 = 0.5.
        return v > 0.0f ? (v - deadzone) / (1.0f - deadzone) : (v + deadzone) / (1.0f - deadzone);
    };
    *out_x = apply(x);
    *out_y = apply(y);
}

// Changes nothing stored: controller_axis_state reads both right stick axes as 0 while the flag is
// set.
void set_right_analog_suppressed(bool suppressed) {
    right_analog_suppressed.store(suppressed, std::memory_order_release);
}

// Reads the motion latched by the last poll without using it up, so repeated calls between polls
// return the same motion. Sensitivity is a percentage: 50 halves it.
void get_gyro_deltas(int player, float* x, float* y) {
    const float sensitivity = static_cast<float>(service::get_gyro_sensitivity() / 100.0);
    std::array<float, 2> sum{};
    {
        std::lock_guard controllers_lock(state.controllers_mutex);
        std::lock_guard deltas_lock(state.deltas_mutex);
        if (players::is_single_player_mode()) {
            // Single-player mode sums the motion of every controller, where the other branch takes
            // only the player's own.
            for (const auto& [id, controller_state] : state.controller_states) {
                sum[0] += controller_state.rotation_delta[0];
                sum[1] += controller_state.rotation_delta[1];
            }
        } else if (player >= 0 && static_cast<size_t>(player) < max_player_slots) {
            SDL_GameController* controller = players::get_player(static_cast<size_t>(player), false).controller;
            const auto found =
                controller == nullptr
                    ? state.controller_states.end()
                    : state.controller_states.find(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
            // A player with no controller, or one missing from the map, leaves the sum at zero.
            if (found != state.controller_states.end()) {
                sum = found->second.rotation_delta;
            }
        }
    }
    *x = sensitivity * sum[0];
    *y = sensitivity * sum[1];
}

void get_mouse_deltas(float* x, float* y) {
    const float sensitivity = static_cast<float>(service::get_mouse_sensitivity() / 100.0);
    std::lock_guard lock(state.deltas_mutex);
    *x = sensitivity * state.mouse_delta[0];
    *y = sensitivity * state.mouse_delta[1];
}

bool game_input_disabled() { return service::is_context_capturing_input(); }

bool all_input_disabled() { return playerassignment::is_blocking_input() || binding::is_binding(); }

// The same Alt and Return rule as in key_pressed, but for modifiers the caller passes in instead
// of the polled ones.
bool should_override_keystate(SDL_Scancode scancode, uint16_t modifiers) {
    return scancode == SDL_SCANCODE_RETURN && (modifiers & alt_modifiers) != 0;
}

} // namespace dideveinput
