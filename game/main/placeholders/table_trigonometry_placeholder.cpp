// Inert stand-ins for the game flow's table sine and cosine until their own
// code lands: every angle gives 0.
#include <main_segment/neighbours.hpp>

extern "C" {
void func_8024D2C0(uint8_t*, dideve_context* ctx) { ctx->f0.fl = 0.0f; }
void func_8024D348(uint8_t*, dideve_context* ctx) { ctx->f0.fl = 0.0f; }
}
