#include "clib.hpp"

// Sets the RSP program counter to 0 through the console OS; v0 is left as
// that call leaves it.
extern "C" void func_80022860(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = 0;
    __osSpSetPc_dideve(rdram, ctx);
}
