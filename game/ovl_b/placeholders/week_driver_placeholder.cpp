// Inert stand-in for the season week driver until its own code lands: it
// plays no week. A file of its own, so that a test program that fakes the
// driver can still take the other stand-ins of the game flow.
#include <ovl_b/functions.hpp>

extern "C" void ovl_b_func_802FBBE4(uint8_t*, dideve_context*) {}
