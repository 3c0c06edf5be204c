// Inert stand-ins for the neighbours of the boot segment whose own code has
// not landed: each does nothing and returns what lets the start-up go on.
#include <boot/neighbours.hpp>

namespace {

void return_value(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

extern "C" {
// Engine neighbours: no image loads, no sprite is drawn.
void func_800144A4(uint8_t*, dideve_context* ctx) { return_value(ctx, 0xFFFFFFFF); }
void func_8001453C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0xFFFFFFFF); }
void func_800146F0(uint8_t*, dideve_context*) {}
void func_80014714(uint8_t*, dideve_context*) {}
void func_80012E4C(uint8_t*, dideve_context*) {}
void func_80012E8C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void sprites_draw_fg(uint8_t*, dideve_context*) {}
void sprites_draw_bg(uint8_t*, dideve_context*) {}
}
