// Inert stand-ins for the screens the menus' options and the tournament's
// matches run until their own code lands: each returns at once, as if the
// player had left it.
#include <main_segment/mode_neighbours.hpp>

extern "C" {
void ovl_b_func_803010C0(uint8_t*, dideve_context*) {}
void ovl_b_func_802FF270(uint8_t*, dideve_context*) {}
void ovl_b_func_802FF8F0(uint8_t*, dideve_context*) {}
void ovl_b_func_802F59A0(uint8_t*, dideve_context*) {}
// The players turn back at the pre-match screen.
void ovl_b_func_802F8D24(uint8_t*, dideve_context*) {}
void ovl_b_func_802F8594(uint8_t*, dideve_context*) {}
void ovl_c_func_802F2A70(uint8_t*, dideve_context*) {}
void ovl_c_func_802F2FB0(uint8_t*, dideve_context*) {}
void ovl_b_func_802F5580(uint8_t*, dideve_context*) {}
void ovl_b_func_8030223C(uint8_t*, dideve_context*) {}
// No party tournament is pending.
void quarn_tournament_menu(uint8_t*) {}
}
