// Inert stand-ins for the play editor's menus that the main menu opens,
// until their own code lands: each returns at once, as if the user had left
// it, and the plays stay as they are.
#include <ovl_b/functions.hpp>

extern "C" {
void ovl_b_func_80302C20(uint8_t*, dideve_context*) {}
void ovl_b_func_80302FE0(uint8_t*, dideve_context*) {}
void ovl_b_func_80303358(uint8_t*, dideve_context*) {}
void ovl_b_func_8030D884(uint8_t*, dideve_context*) {}
}
