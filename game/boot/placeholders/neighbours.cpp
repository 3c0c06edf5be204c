// Inert stand-ins for the neighbours of the boot segment whose own code has
// not landed: each does nothing and returns what lets the start-up go on.
#include <boot/neighbours.hpp>

namespace {

void return_value(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

extern "C" {
void cont_init(uint8_t*, dideve_context* ctx) { return_value(ctx, 1); }
void func_80000450(uint8_t*, dideve_context*) {}
void func_8000102C(uint8_t*, dideve_context*) {}
void func_80002C90(uint8_t*, dideve_context*) {}
void func_80002D00(uint8_t*, dideve_context*) {}
void func_80005A04(uint8_t*, dideve_context*) {}
void func_8000F138(uint8_t*, dideve_context*) {}
void func_8000F704(uint8_t*, dideve_context*) {}
void func_8000F740(uint8_t*, dideve_context*) {}
void func_8000FBAC(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_8000FE44(uint8_t*, dideve_context*) {}
// Engine neighbours: a frame is never built or taken, no image loads, no
// sound plays, no controller answers.
void gfx_build_frame(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_8000F66C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_8000F170(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80001770(uint8_t*, dideve_context*) {}
void func_800144A4(uint8_t*, dideve_context* ctx) { return_value(ctx, 0xFFFFFFFF); }
void func_8001453C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0xFFFFFFFF); }
void func_800146F0(uint8_t*, dideve_context*) {}
void func_80014714(uint8_t*, dideve_context*) {}
void func_80012E4C(uint8_t*, dideve_context*) {}
void func_80012E8C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80005D44(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80005D60(uint8_t*, dideve_context*) {}
void func_80005DE8(uint8_t*, dideve_context*) {}
void func_80005B40(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_800057E0(uint8_t*, dideve_context*) {}
void func_8000578C(uint8_t*, dideve_context*) {}
void func_80005990(uint8_t*, dideve_context*) {}
void func_80005718(uint8_t*, dideve_context*) {}
}
