// Inert stand-ins for the play menus' contents and pages until their code
// lands: a cell holds no play (0) and a page draws nothing.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_8032D590(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void ovl_a_func_8032F274(uint8_t*, dideve_context*) {}
void ovl_a_func_8032FC94(uint8_t*, dideve_context*) {}
}
