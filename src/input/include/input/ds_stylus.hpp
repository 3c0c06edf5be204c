// The two-screen view's Stylus layout: while the player holds a controller,
// the lower screen offers a fan of three sectors that throws to a receiver
// and two tiles for the B and A buttons, touched with the stylus.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace quarn {

// The UI tick's step; the window may be null.
void stylus_update(SDL_Window* window);
// The touch port's poll: ORs the held and newly pressed buttons in.
void stylus_read(uint16_t* buttons);
bool stylus_showing();

} // namespace quarn
