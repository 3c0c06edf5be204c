// Inert stand-ins for the routines the quarterback and the players' tick
// call, until their code lands: no steered movement, no hot-team effects
// and no field-position calls; the ball's flights leave it where it is,
// with no throw cues; a ball sent off at random stays, the catch calls
// nothing and the kick return ends at once.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802F7D18(uint8_t*, dideve_context*) {}
void ovl_a_func_802F827C(uint8_t*, dideve_context*) {}
void ovl_a_func_80303AD4(uint8_t*, dideve_context*) {}
void ovl_a_func_803297B4(uint8_t*, dideve_context*) {}
void ovl_a_func_80329C38(uint8_t*, dideve_context*) {}
void ovl_a_func_80305150(uint8_t*, dideve_context*) {}
void ovl_a_func_80304CCC(uint8_t*, dideve_context*) {}
void ovl_a_func_8030CFC0(uint8_t*, dideve_context*) {}
}
