// The live input state: keyboard snapshot, open controllers with their
// motion sensors, per-poll gyro and mouse deltas, and the readers that turn
// one binding into an analog or digital value for a player. Rumble of the
// console's ports is the controller ports' own.
//
// Threads: the game thread polls, the UI thread feeds events in. Two locks
// guard the state, always taken in the order controllers, then deltas; the
// committed players table is read and replaced under the controllers lock.
#pragma once

#include <motion_fusion/gamepad_motion.hpp>
#include <dideveinput/input_types.hpp>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include <array>
#include <cstdint>
#include <span>

namespace dideveinput {

struct ControllerState {
    // Null for an entry touched only by a sensor or delta update.
    SDL_GameController* controller = nullptr;
    std::array<float, 3> accelerometer{};
    motion_fusion::GamepadMotion motion;
    uint32_t last_sensor_timestamp = 0;
    std::array<float, 2> rotation_delta{};
    std::array<float, 2> rotation_accumulator{};
};

// The runtime's input poll callback: a fresh snapshot per controller read.
void poll_inputs();

void add_controller_state(int device_index, SDL_GameController* controller);
void remove_controller_state(SDL_JoystickID instance_id);
// Creates the state when missing. The reference stays valid until the state
// is removed, which only the UI thread does; the motion fields are the UI
// thread's alone.
ControllerState& get_controller_state(SDL_JoystickID instance_id);
SDL_GameController* get_controller_from_joystick_id(SDL_JoystickID instance_id);
void add_rotation_deltas(SDL_JoystickID instance_id, float x, float y);
void add_mouse_deltas(float x, float y);
// A key that went down: at the next poll it reads as held even when it
// came up again before that poll, so that a press shorter than the time
// between two polls still reaches the game. A key held across the polls
// reads as ever.
void note_key_down(SDL_Scancode scancode);

float get_input_analog(int player, const InputField& field);
float get_input_analog(int player, std::span<const InputField> fields);
bool get_input_digital(int player, const InputField& field);
bool get_input_digital(int player, std::span<const InputField> fields);

// Per-axis dead zone with rescaling to the remaining range.
void apply_joystick_deadzone(float x, float y, float* out_x, float* out_y);
void set_right_analog_suppressed(bool suppressed);
void get_gyro_deltas(int player, float* x, float* y);
void get_mouse_deltas(float* x, float* y);

bool game_input_disabled();
bool all_input_disabled();
bool should_override_keystate(SDL_Scancode scancode, uint16_t modifiers);

} // namespace dideveinput
