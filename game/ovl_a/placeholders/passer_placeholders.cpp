// Inert stand-ins for the routines the quarterback and the players' tick
// call, until their code lands: no steered movement and no hot-team
// effects.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802F7D18(uint8_t*, dideve_context*) {}
void ovl_a_func_802F827C(uint8_t*, dideve_context*) {}
}
