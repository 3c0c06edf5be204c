// The stand-in for the routine player contact calls until its code lands:
// the fumble notice ends at once.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_8030BFE8(uint8_t*, dideve_context*) {}
}
