// Inert stand-ins for the stadium overlays' routines until their code lands:
// each returns at once.
#include <stadiums/functions.hpp>

extern "C" {
void ovl_stadium1_func_80377D20(uint8_t*, dideve_context*) {}
void ovl_stadium2_func_80377D20(uint8_t*, dideve_context*) {}
void ovl_stadium3_func_80377D20(uint8_t*, dideve_context*) {}
void ovl_stadium4_func_80377D20(uint8_t*, dideve_context*) {}
void ovl_stadium5_func_80377D20(uint8_t*, dideve_context*) {}
}
