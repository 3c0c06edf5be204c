// Inert stand-ins for the match overlay's routines that the screens over a
// frozen match call, until the overlay lands.
#include <main_segment/flow_screens.hpp>

extern "C" {
void ovl_a_func_8030B5D8(uint8_t*, dideve_context*) {}
void ovl_a_func_80332B4C(uint8_t*, dideve_context*) {}
void ovl_a_func_8030AD64(uint8_t*, dideve_context*) {}
}
