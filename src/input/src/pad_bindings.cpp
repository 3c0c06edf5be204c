/*
 * Reads a controller through the player's bindings, with adjustments for pads that are held or
 * built differently. binding_value adds up the two slots of an input, sending each to axis_slot or
 * button_slot by its type. The three environment switches and the face swap change which physical
 * control a slot reads, and the bindings themselves stay as they are. The hotkey checks share the
 * small helpers at the end.
 */
#include "pad_bindings.hpp"

#include "face_layouts.hpp"

#include <dideveinput/profiles.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quarn::ports {
namespace {

// Presence alone counts, so a variable set to "0" turns its switch on as well. The callers keep
// the answer in a static, so a change during the run has no effect.
bool environment_switch(const char* name) { return std::getenv(name) != nullptr; }

float axis_fraction(SDL_GameController* controller, int axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis))) /
           32768.0f;
}

bool is_phone(SDL_GameController* controller) {
    const char* name = SDL_JoystickName(SDL_GameControllerGetJoystick(controller));
    return name != nullptr && std::strncmp(name, "Phone ", 6) == 0;
}

// The id holds the axis number plus one, and its sign picks the direction. Id -2 reads axis 1
// backwards, so a raw -16384 gives 0.5 and any positive reading gives 0. Ids of 0 or beyond the
// last axis give 0.
float axis_slot(SDL_GameController* controller, int32_t id) {
    const int32_t magnitude = std::abs(id);
    if (magnitude < 1 || magnitude > SDL_CONTROLLER_AXIS_MAX)
        return 0;
    int axis = magnitude - 1;
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Trigger bindings read the shoulder buttons here as fully on or off. Phone pads, known by
    // their joystick name, still use their own trigger axis.
    if (shoulders_are_triggers() && id > 0 && trigger) {
        if (is_phone(controller))
            return std::clamp(axis_fraction(controller, axis), 0.0f, 1.0f);
        const auto shoulder = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? SDL_CONTROLLER_BUTTON_LEFTSHOULDER
                                                                      : SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        return button_held(controller, shoulder) ? 1.0f : 0.0f;
    }
    // A pad held upright gives up its right stick, and bindings to the left trigger read the right
    // trigger instead.
    if (held_upright()) {
        if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY)
            return 0;
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    const float value = axis_fraction(controller, axis);
    return std::clamp(id < 0 ? -value : value, 0.0f, 1.0f);
}

int upright_button(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
        return SDL_CONTROLLER_BUTTON_X;
    case SDL_CONTROLLER_BUTTON_X:
        return SDL_CONTROLLER_BUTTON_B;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    default:
        return button;
    }
}

// The latch keeps the letters' numbers of a face-swapped pad, so it is
// asked with the button the binding means; SDL's state is asked with the
// button that sits there.
float button_slot(SDL_GameController* controller, int32_t instance_id, int32_t id, uint32_t kept) {
    // Keeps both the SDL query and the shift into the kept mask within the valid buttons.
    if (id < 0 || id >= SDL_CONTROLLER_BUTTON_MAX)
        return 0;
    // The upright mapping comes first and the face swap second. With both active, a binding to B
    // means X and reads the physical Y, while the latch is asked for X.
    const int button = held_upright() ? upright_button(id) : id;
    const int physical = face_swapped(instance_id) ? face_partner(button) : button;
    if (button_held(controller, static_cast<SDL_GameControllerButton>(physical)))
        return 1;
    return (kept & (1u << button)) != 0 ? 1.0f : 0.0f;
}

} // namespace

bool shoulders_are_triggers() {
    static const bool set = environment_switch("QUARN_SHOULDERS_ARE_TRIGGERS");
    return set;
}

bool one_stick() {
    static const bool set = environment_switch("QUARN_ONE_STICK");
    return set;
}

bool held_upright() {
    static const bool set = environment_switch("QUARN_DS_STACK");
    return set;
}

float binding_value(SDL_GameController* controller, int32_t instance_id, int profile, dideveinput::GameInput input,
                    uint32_t kept) {
    float sum = 0;
    for (size_t slot = 0; slot < 2; slot++) {
        const dideveinput::InputField& field = dideveinput::profiles::get_input_binding(profile, input, slot);
        switch (static_cast<dideveinput::InputType>(field.input_type)) {
        case dideveinput::InputType::ControllerAxis:
            sum += axis_slot(controller, field.input_id);
            break;
        case dideveinput::InputType::ControllerButton:
            sum += button_slot(controller, instance_id, field.input_id, kept);
            break;
        default:
            break;
        }
    }
    // Two bindings held together add up, so the sum is cut back to 1.
    return std::clamp(sum, 0.0f, 1.0f);
}

// The right stick click always serves as the hotkey button. The left one does so only where the
// right stick is missing or one-stick use is set, so elsewhere it stays an ordinary button.
bool hotkey_down(SDL_GameController* controller) {
    if (button_held(controller, SDL_CONTROLLER_BUTTON_RIGHTSTICK))
        return true;
    return button_held(controller, SDL_CONTROLLER_BUTTON_LEFTSTICK) &&
           (one_stick() || !SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX));
}

bool button_held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

bool trigger_beyond(SDL_GameController* controller, SDL_GameControllerAxis axis, int threshold) {
    return SDL_GameControllerGetAxis(controller, axis) > threshold;
}

} // namespace quarn::ports
