// Inert stand-ins for the routines the players' control calls, until their
// code lands: no fork of the body's script.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802F81E8(uint8_t*, dideve_context*) {}
}
