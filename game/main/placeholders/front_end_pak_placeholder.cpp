// Inert stand-ins for the front end's pak chooser and record slot screen
// until the overlay's code lands: the chooser picks the asking player's own
// port and the slot screen returns at once.
#include <main_segment/pak_flow_neighbours.hpp>

extern "C" {
void ovl_b_func_802F7E70(uint8_t*, dideve_context* ctx) { ctx->r2 = ctx->r4; }
void ovl_b_func_802F6840(uint8_t*, dideve_context*) {}
}
