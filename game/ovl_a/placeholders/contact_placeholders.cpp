// Stand-ins for the routines player contact calls until their code lands:
// a ball knocked loose or deflected stays in the holder's hands, and the
// fumble notice ends at once, and the two cue processes stay silent.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802FD494(uint8_t*, dideve_context*) {}
void ovl_a_func_802FD6C0(uint8_t*, dideve_context*) {}
void ovl_a_func_8030BFE8(uint8_t*, dideve_context*) {}
void ovl_a_func_80304BE4(uint8_t*, dideve_context*) {}
void ovl_a_func_80304614(uint8_t*, dideve_context*) {}
}
