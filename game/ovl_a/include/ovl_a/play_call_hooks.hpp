// The product's hooks in the computer's offence play calling ("Smarter Play
// Calling"). While they run, s2 holds the side and s1 the category; the fake
// hooks read and may rewrite v0, the random draw the game just made. Each
// leaves the registers alone when the setting is off.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// May rewrite s1, the category.
void quarn_cpu_offense_call(uint8_t* rdram, dideve_context* ctx);
// `second` 0 after the draw below 5, 1 after the draw below 10; may set v0
// to 1 (no fake).
void quarn_cpu_punt_fake(uint8_t* rdram, dideve_context* ctx, int second);
// After the draw below 100; may set v0 to 0 (no fake).
void quarn_cpu_fg_fake(uint8_t* rdram, dideve_context* ctx);
// After the draw below 2; may set v0 to 0 (no fake).
void quarn_cpu_fourth_down_fake(uint8_t* rdram, dideve_context* ctx);
}
