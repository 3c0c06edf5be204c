/*
 * Builds the buttons and stick the game reads for one port. port_input adds up the sources in a
 * fixed order: the port's pad first, then keyboard and touch controls for port 0, then the DS
 * input and stylus for whichever port has the touch screen. Each source sets bits in the same
 * button word, and the keyboard and pad add to the same stick, which is clamped at the end. A
 * newly pressed button also makes its port the menu owner.
 */
#include "latches.hpp"
#include "pad_bindings.hpp"
#include "pads.hpp"

#include <input/controllers.hpp>
#include <input/ds_stylus.hpp>
#include <input/port_input.hpp>
#include <input/services.hpp>
#include <input/touch_controls.hpp>

#include <dideveinput/input_state.hpp>
#include <dideveinput/profiles.hpp>

#include <algorithm>

using dideveinput::GameInput;
using namespace quarn::ports;

namespace {

// The console bits of the inputs A to DPAD_RIGHT, in the mapping's order.
constexpr uint16_t n64_button_values[] = {0x8000, 0x4000, 0x2000, 0x0020, 0x0010, 0x1000, 0x0008,
                                          0x0004, 0x0002, 0x0001, 0x0800, 0x0400, 0x0200, 0x0100};
// Both button loops add the table index to this value, so the inputs from A on must be consecutive
// and in the table's order: index 0 is A with 0x8000, index 13 is DPAD_RIGHT with 0x0100.
constexpr int first_button_input = static_cast<int>(GameInput::A);
constexpr uint16_t c_down = 0x0004;

// Each port's result from its previous read, kept to tell a new press from a held button.
std::atomic<uint16_t> last_buttons[port_count] = {};

// While the modifier is held these buttons make chords, not game input.
bool chord_buttons_held(SDL_GameController* controller) {
    static constexpr SDL_GameControllerButton chord_buttons[] = {
        SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_BACK};
    for (SDL_GameControllerButton button : chord_buttons) {
        if (button_held(controller, button))
            return true;
    }
    // The shoulders count as chord buttons only while they are not standing in for the triggers.
    return !shoulders_are_triggers() && (button_held(controller, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ||
                                         button_held(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
}

void read_pad(const Pad& pad, uint16_t* buttons, float* x, float* y) {
    const int profile = dideveinput::profiles::get_sp_controller_profile_index();
    install_latch_watch();
    // One bit per SDL button, so the right shoulder, button 10, is 0x0400. The bits count
    // alongside the live state, here through binding_value and for R1 below.
    const uint32_t kept = take_kept(pad.instance_id);
    const auto value = [&](GameInput input) {
        return binding_value(pad.controller, pad.instance_id, profile, input, kept);
    };
    // During a chord all of the pad's buttons are withheld from the game, but its stick is still
    // read.
    if (!(hotkey_down(pad.controller) && chord_buttons_held(pad.controller))) {
        for (int i = 0; i < static_cast<int>(std::size(n64_button_values)); i++) {
            if (value(static_cast<GameInput>(first_button_input + i)) > 0.5f)
                *buttons |= n64_button_values[i];
        }
    }
    const bool r1 = button_held(pad.controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) ||
                    (kept & (1u << SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) != 0;
    // The pad is read before the other sources, so this clears only a C-down that came from the
    // pad; one from the keyboard is added later and stays.
    if (quarn::input_services().play_mode() == 1 && r1)
        *buttons &= static_cast<uint16_t>(~c_down);
    float stick_x = value(GameInput::X_AXIS_POS) - value(GameInput::X_AXIS_NEG);
    float stick_y = value(GameInput::Y_AXIS_POS) - value(GameInput::Y_AXIS_NEG);
    // Held upright, the right stick joins in, turned by a quarter: pushed fully up it reads -32768
    // and adds 1.0 to stick_x, pushed fully left it adds 1.0 to stick_y. The sum is made before
    // the deadzone so that both sticks share one.
    if (held_upright()) {
        stick_x += -static_cast<float>(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_RIGHTY)) / 32768;
        stick_y += -static_cast<float>(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_RIGHTX)) / 32768;
    }
    float dead_x = 0;
    float dead_y = 0;
    dideveinput::apply_joystick_deadzone(stick_x, stick_y, &dead_x, &dead_y);
    *x += dead_x;
    *y += dead_y;
}

// Adds up the two binding slots and skips bindings that are not keyboard keys. With both keys down
// the sum can pass 1, so the callers limit it.
float keyboard_value(int profile, GameInput input) {
    float sum = 0;
    for (size_t slot = 0; slot < 2; slot++) {
        const dideveinput::InputField& field = dideveinput::profiles::get_input_binding(profile, input, slot);
        if (field.input_type == static_cast<uint32_t>(dideveinput::InputType::KeyboardKey))
            sum += dideveinput::get_input_analog(0, field);
    }
    return sum;
}

void read_keyboard(uint16_t* buttons, float* x, float* y) {
    const int profile = dideveinput::profiles::get_sp_keyboard_profile_index();
    for (int i = 0; i < static_cast<int>(std::size(n64_button_values)); i++) {
        const float sum = keyboard_value(profile, static_cast<GameInput>(first_button_input + i));
        if (sum >= 0 && std::min(sum, 1.0f) > 0.5f)
            *buttons |= n64_button_values[i];
    }
    const auto direction = [&](GameInput input) { return std::clamp(keyboard_value(profile, input), 0.0f, 1.0f); };
    *x += direction(GameInput::X_AXIS_POS) - direction(GameInput::X_AXIS_NEG);
    *y += direction(GameInput::Y_AXIS_POS) - direction(GameInput::Y_AXIS_NEG);
}

} // namespace

bool quarn::port_input(int port, uint16_t* buttons, float* x, float* y) {
    *buttons = 0;
    *x = 0;
    *y = 0;
    if (port < 0 || port >= port_count)
        return false;
    if (port != 0) {
        if (!port_connected(port))
            return false;
        // Reached only for a connected port other than 0.
        input_services().game_port_plugged(port);
    }
    // The port still reports as connected, with nothing pressed. last_buttons keeps its old value,
    // so a button held throughout does not count as a new press afterwards.
    if (dideveinput::game_input_disabled())
        return true;
    {
        std::lock_guard lock(pads_mutex);
        // The lock must last until read_pad returns, because scan_ports closes controllers and
        // erases pads under it.
        if (const Pad* pad = first_pad_on(port))
            read_pad(*pad, buttons, x, y);
    }
    if (port == 0) {
        read_keyboard(buttons, x, y);
        touch_controls_read(buttons, x, y);
    }
    if (port == input_services().touch_port()) {
        input_services().ds_input_read(buttons);
        stylus_read(buttons);
    }
    // With 0x8000 before and 0x9000 now, 0x1000 is left over as a new press and the port takes the
    // menus.
    if ((*buttons & ~last_buttons[port]) != 0)
        menu_owner = port;
    last_buttons[port] = *buttons;
    *x = std::clamp(*x, -1.0f, 1.0f);
    *y = std::clamp(*y, -1.0f, 1.0f);
    return true;
}
