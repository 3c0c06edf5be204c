// The product's hooks that the front end's attract and start-up pages call,
// with the placement the game code gives them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// Nonzero when the intro screens are to be skipped.
int quarn_skip_intros();
// The product's credits page, shown once a run through the screen-image page;
// the registers are as before afterwards.
void quarn_e32_credits(uint8_t* rdram, dideve_context* ctx);
// The picture the screen-image page shows in place of `image`.
uint32_t quarn_e32_screen_image(uint32_t image);
}
