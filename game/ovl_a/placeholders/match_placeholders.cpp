// Inert stand-ins for the match overlay's routines that its play process
// and its line-up call, until their code lands: the routines return at once and answer 0
// (scores level, the short wait), and
// process entries end at once.
#include <ovl_a/functions.hpp>

namespace {

void answer_none(dideve_context* ctx) { ctx->r2 = 0; }

} // namespace

extern "C" {
void ovl_a_func_802F8460(uint8_t*, dideve_context*) {}
void ovl_a_func_80302F80(uint8_t*, dideve_context*) {}
void ovl_a_func_80303120(uint8_t*, dideve_context*) {}
void ovl_a_func_803033A4(uint8_t*, dideve_context*) {}
void ovl_a_func_8030360C(uint8_t*, dideve_context* ctx) { answer_none(ctx); }
void ovl_a_func_80303644(uint8_t*, dideve_context*) {}
void ovl_a_func_803057A4(uint8_t*, dideve_context*) {}
void ovl_a_func_8030ABD0(uint8_t*, dideve_context*) {}
}
