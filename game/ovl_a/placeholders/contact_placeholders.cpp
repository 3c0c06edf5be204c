// Stand-ins for the routines player contact calls until their code lands:
// a ball knocked loose or deflected stays in the holder's hands.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802FD494(uint8_t*, dideve_context*) {}
void ovl_a_func_802FD6C0(uint8_t*, dideve_context*) {}
}
