// Stand-ins for the smarter play calling until its setting lands: with the
// setting off the computer calls its plays as the game does, so the hooks
// leave every register as it is.
#include <ovl_a/play_call_hooks.hpp>

extern "C" {
void quarn_cpu_offense_call(uint8_t*, dideve_context*) {}
void quarn_cpu_punt_fake(uint8_t*, dideve_context*, int) {}
void quarn_cpu_fg_fake(uint8_t*, dideve_context*) {}
void quarn_cpu_fourth_down_fake(uint8_t*, dideve_context*) {}
}
