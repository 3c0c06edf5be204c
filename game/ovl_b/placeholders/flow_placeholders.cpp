// Inert stand-ins for the front end's routines that the game flow calls,
// until their own code lands: they return at once, the entry routine after
// saying in the log that the game goes no further.
#include <ovl_b/functions.hpp>

#include <cstdio>

extern "C" {
void ovl_b_func_802EFE70(uint8_t*, dideve_context*) {
    std::printf("[main] the front end's entry routine runs; the game flow goes no further yet\n");
}
void ovl_b_func_802F4E30(uint8_t*, dideve_context*) {}
void ovl_b_func_802F5360(uint8_t*, dideve_context*) {}
}
