/*
 * Wraps SDL's virtual joystick calls in three steps: attach and open a device, write its stick
 * axes, then close and detach it.
 */
#include "virtual_joystick.hpp"

#include <SDL.h>

#include <algorithm>

namespace quarn::ports {

SDL_Joystick* attach_virtual_pad(const char* name) {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&description);
    if (index < 0)
        return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (joystick == nullptr)
        SDL_JoystickDetachVirtual(index);
    return joystick;
}

void detach_virtual_pad(SDL_Joystick* joystick) {
    // Read before the close, which ends the handle's life. The id then finds the device's current
    // index, since indices shift as other devices come and go.
    const SDL_JoystickID instance_id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int index = 0; index < SDL_NumJoysticks(); index++) {
        if (SDL_JoystickGetDeviceInstanceID(index) == instance_id) {
            SDL_JoystickDetachVirtual(index);
            return;
        }
    }
}

void set_virtual_stick(SDL_Joystick* joystick, int axis, float value) {
    // 0.5 becomes 16383.5 and is stored as 16383. -1 gives -32767, so only values below -1 reach
    // -32768.
    const float scaled = std::clamp(value * 32767.0f, -32768.0f, 32767.0f);
    SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(scaled));
}

} // namespace quarn::ports
