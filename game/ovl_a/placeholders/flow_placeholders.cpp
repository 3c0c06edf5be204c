// Inert stand-ins for the match overlay's routines that the main segment's
// game flow calls, until their code lands: the routines return at once and
// append nothing.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_8032B330(uint8_t*, dideve_context*) {}
}
