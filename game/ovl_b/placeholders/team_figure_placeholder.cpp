// Stand-in for the team picker's figure process until the player models of
// the front end land: it ends at once, and the picker goes on without its
// figure.
#include <ovl_b/functions.hpp>

extern "C" void ovl_b_func_802F9E08(uint8_t*, dideve_context*) {}
