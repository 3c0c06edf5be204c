// Inert stand-ins for the front end's screens that the menus' options and
// the tournament's matches run, until their own code lands: each returns at
// once, as if the player had left it (the players turn back at the
// pre-match screen).
#include <ovl_b/functions.hpp>

extern "C" {
void ovl_b_func_802F5580(uint8_t*, dideve_context*) {}
void ovl_b_func_802F59A0(uint8_t*, dideve_context*) {}
void ovl_b_func_802F8594(uint8_t*, dideve_context*) {}
void ovl_b_func_802F8D24(uint8_t*, dideve_context*) {}
void ovl_b_func_802FF270(uint8_t*, dideve_context*) {}
void ovl_b_func_802FF8F0(uint8_t*, dideve_context*) {}
void ovl_b_func_803010C0(uint8_t*, dideve_context*) {}
void ovl_b_func_8030223C(uint8_t*, dideve_context*) {}
}
