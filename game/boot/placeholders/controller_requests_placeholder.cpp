// Inert stand-ins for the controller layer's port look-up and rumble
// request until that code lands: no controller is assigned a port, so no
// rumble is ever requested.
#include <boot/neighbours.hpp>

extern "C" {
void func_80000D20(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::sign_extend(0xFFFFFFFFu); }
void func_80002D68(uint8_t*, dideve_context*) {}
}
