// Stand-in for the camera director until its code lands: it passes the
// mode's motion flags on unchanged, so the camera keeps to its mode's wish.
#include <ovl_a/functions.hpp>

extern "C" void ovl_a_func_8031D43C(uint8_t*, dideve_context* ctx) { ctx->r2 = ctx->r6; }
