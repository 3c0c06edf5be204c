// Stand-ins for the camera's routines until their code lands: the director
// passes the mode's motion flags on unchanged, and the scripted shots wish
// nothing, so the camera stays where it is.
#include <ovl_a/functions.hpp>

namespace {

void wish_nothing(dideve_context* ctx) { ctx->r2 = 0; }

} // namespace

extern "C" {
void ovl_a_func_8031D43C(uint8_t*, dideve_context* ctx) { ctx->r2 = ctx->r6; }
void ovl_a_func_8031A6C0(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031B704(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031B93C(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031BC70(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031C314(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031C614(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031C890(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
void ovl_a_func_8031CE50(uint8_t*, dideve_context* ctx) { wish_nothing(ctx); }
}
