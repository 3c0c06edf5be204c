// Inert stand-ins for the routines the players' control calls, until their
// code lands: no fork of the body's script.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802F81E8(uint8_t*, dideve_context*) {}
// No play change before the snap: the snap goes ahead. The snap's processes
// end at once.
void ovl_a_func_802FEA94(uint8_t*, dideve_context* ctx) { ctx->r2 = 1; }
void ovl_a_func_802FD8FC(uint8_t*, dideve_context*) {}
}
