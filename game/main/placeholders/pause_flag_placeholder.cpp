// Inert stand-in for the pause menu's flag until the pause menu lands: no
// pause menu is ever open.
#include <main_segment/neighbours.hpp>

extern "C" void func_80263634(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
