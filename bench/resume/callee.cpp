// The callee lives in its own file so that neither caller can inline it.
#include "bench_game.hpp"

extern "C" void func_80110000(uint8_t*, dideve_context* ctx) { ctx->r2 += ctx->r4; }
