// Inert stand-ins for what the game flow calls of code not built yet: the
// overlays' routines return at once (the season week driver plays no
// week), the front end's entry routine after saying in the log that the game
// goes no further.
#include <main_segment/neighbours.hpp>
#include <main_segment/season_functions.hpp>

#include <cstdio>

extern "C" {
void ovl_b_func_802EFE70(uint8_t*, dideve_context*) {
    std::printf("[main] the front end's entry routine runs; the game flow goes no further yet\n");
}
void ovl_b_func_802F4E30(uint8_t*, dideve_context*) {}
void ovl_b_func_802F5360(uint8_t*, dideve_context*) {}
void ovl_a_func_80332B90(uint8_t*, dideve_context*) {}
void ovl_a_func_8032B330(uint8_t*, dideve_context*) {}
void ovl_a_func_802FEEC4(uint8_t*, dideve_context*) {}
void ovl_a_func_80302410(uint8_t*, dideve_context*) {}
void ovl_b_func_802FBBE4(uint8_t*, dideve_context*) {}
}
