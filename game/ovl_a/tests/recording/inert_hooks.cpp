// What the other test files of the match fake for themselves, inert here:
// the result's processes end at once and the computer's play-calling hooks
// leave the game's own choice.
#include <ovl_a/functions.hpp>
#include <ovl_a/play_call_hooks.hpp>

extern "C" {
void ovl_a_func_8030A728(uint8_t*, dideve_context*) {}
void ovl_a_func_8030B990(uint8_t*, dideve_context*) {}
void quarn_cpu_offense_call(uint8_t*, dideve_context*) {}
void quarn_cpu_punt_fake(uint8_t*, dideve_context*, int) {}
void quarn_cpu_fg_fake(uint8_t*, dideve_context*) {}
void quarn_cpu_fourth_down_fake(uint8_t*, dideve_context*) {}
}
