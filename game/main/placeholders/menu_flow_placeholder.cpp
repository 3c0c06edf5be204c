// Inert stand-ins for the front-end routines that the menus call, until
// their own code lands: the overlay's screen after an unusable pak does
// nothing, and no league pack limits the game modes.
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

extern "C" {
void ovl_b_func_802FA6C0(uint8_t*, dideve_context*) {}

// No league pack is active: every mode is offered.
void quarn_league_menu(uint8_t*, dideve_context*, uint32_t) {}
}
