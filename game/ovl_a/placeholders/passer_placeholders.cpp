// Inert stand-ins for the routines the quarterback calls, until their code
// lands: no steered movement and no hot-team effects, and the receiver's
// blink and the pass window end at once.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802F7D18(uint8_t*, dideve_context*) {}
void ovl_a_func_802F827C(uint8_t*, dideve_context*) {}
void ovl_a_func_802FCF3C(uint8_t*, dideve_context*) {}
void ovl_a_func_802FDA50(uint8_t*, dideve_context*) {}
}
