// Inert stand-ins for the routines the players' control calls, until their
// code lands: no switch, no
// search result (-1: no better team-mate) and no fork of the body's script.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802FE8D8(uint8_t*, dideve_context*) {}
void ovl_a_func_802FB0E0(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::sign_extend(0xFFFFFFFFu); }
void ovl_a_func_802F81E8(uint8_t*, dideve_context*) {}
void ovl_a_func_8030552C(uint8_t*, dideve_context*) {}
}
