// Inert stand-ins for what the game flow calls of code not built yet: the
// display set-up, the save file's note descriptor, the shared images and
// the front end's entry process do nothing, and the overlays' routines
// return at once.
#include <main_segment/neighbours.hpp>

#include <cstdio>

extern "C" {
void func_8025EEA8(uint8_t*, dideve_context*) {}
void func_8025EE30(uint8_t*, dideve_context*) {}
void func_80263C20(uint8_t*, dideve_context*) {}
void func_8025A19C(uint8_t*, dideve_context*) {}
void func_80249054(uint8_t*, dideve_context*) {
    std::printf("[main] the front end's entry process runs; the game flow goes no further yet\n");
}
void ovl_b_func_802F4E30(uint8_t*, dideve_context*) {}
void ovl_b_func_802F5360(uint8_t*, dideve_context*) {}
void ovl_a_func_80332B90(uint8_t*, dideve_context*) {}
void ovl_a_func_8032B330(uint8_t*, dideve_context*) {}
}
