// On-screen controls for touch screens: a floating stick, the face
// buttons, Start, Settings and optional save-state and redo buttons drawn
// over the game, followed finger by finger through SDL's touch events and
// read by port 0. In the two-screen Controller layout they take the pad
// look, a painted controller face.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace quarn {

// Once, when the window is created: the event watch.
void touch_controls_init();
// The UI tick's step; the window may be null.
void touch_controls_update(SDL_Window* window);
// The controller poll, port 0: ORs the held and newly pressed buttons in,
// and writes the stick unless it is centred.
void touch_controls_read(uint16_t* buttons, float* x, float* y);
bool touch_controls_showing();

} // namespace quarn
