// SDL virtual game controllers of the standard layout (6 axes, 21 buttons),
// as the development pads and the phones appear to the ports.
#pragma once

struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

namespace quarn::ports {

// Attached and opened, or null with SDL's error set; a device that attached
// but would not open is detached again, so failures leave nothing behind.
SDL_Joystick* attach_virtual_pad(const char* name);
// Closes the joystick and detaches its device.
void detach_virtual_pad(SDL_Joystick* joystick);
// Sets an axis from a value in -1..1 scaled by 32767 (single precision,
// clamped, truncated toward zero), as the console stick's fraction maps
// onto SDL's range.
void set_virtual_stick(SDL_Joystick* joystick, int axis, float value);

} // namespace quarn::ports
