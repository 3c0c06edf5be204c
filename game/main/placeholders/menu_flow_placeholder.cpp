// Inert stand-ins for the game-flow and front-end routines that the menus
// call, until their own code lands: no controller input arrives, sprites
// keep their pictures, panels, the scene reset and the overlay's screens do
// nothing, the front end's start process ends at once, no port holds a
// Rumble Pak, and no league pack limits the game modes.
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

extern "C" {
void func_8024D5E0(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void func_8024D548(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void func_8024D6B0(uint8_t*, dideve_context*) {}
void func_80266560(uint8_t*, dideve_context*) {}
void func_80248F58(uint8_t*, dideve_context*) {}
void func_80249054(uint8_t*, dideve_context*) {}
void func_80249840(uint8_t*, dideve_context*) {}
void func_8024A640(uint8_t*, dideve_context*) {}
void load_overlay_b(uint8_t*, dideve_context*) {}
void func_802649A8(uint8_t*, dideve_context* ctx) { ctx->r2 = 1; }
void func_802649D4(uint8_t*, dideve_context*) {}
void ovl_b_func_802FA6C0(uint8_t*, dideve_context*) {}

// No league pack is active: every mode is offered.
void quarn_league_menu(uint8_t*, dideve_context*, uint32_t) {}
}
