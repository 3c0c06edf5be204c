// Stand-ins for the front end's Controller Pak screens until their own code
// lands: the chooser picks the asking player's own port, the slot screen
// returns at once, and the pak manager's process says in the log that it
// ran and ends, so that whoever waits for it goes on.
#include <ovl_b/functions.hpp>

#include <cstdio>

extern "C" {
void ovl_b_func_802F6840(uint8_t*, dideve_context*) {}
void ovl_b_func_802F7E70(uint8_t*, dideve_context* ctx) { ctx->r2 = ctx->r4; }
void ovl_b_func_802FA6C0(uint8_t*, dideve_context*) {
    std::printf("[main] the front end's Controller Pak manager runs; it ends at once for now\n");
}
}
