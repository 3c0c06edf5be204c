// Stand-ins for the front end's Controller Pak screens until their own code
// lands: the chooser picks the asking player's own port and the slot screen
// returns at once.
#include <ovl_b/functions.hpp>

extern "C" {
void ovl_b_func_802F6840(uint8_t*, dideve_context*) {}
void ovl_b_func_802F7E70(uint8_t*, dideve_context* ctx) { ctx->r2 = ctx->r4; }
}
