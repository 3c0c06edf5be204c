// Float wrappers of the math library's double routines.
#include "../boot_code.hpp"

using namespace boot;

// f12 x → f0 the arc cosine of x, through the double routine.
extern "C" void func_80004928(uint8_t* rdram, dideve_context* ctx) {
    ctx->f12.d = static_cast<double>(ctx->f12.fl);
    func_80026128(rdram, ctx);
    ctx->f0.fl = static_cast<float>(ctx->f0.d);
}

// f12 x → f0 the arc sine of x, through the double routine.
extern "C" void func_80004948(uint8_t* rdram, dideve_context* ctx) {
    ctx->f12.d = static_cast<double>(ctx->f12.fl);
    func_80026050(rdram, ctx);
    ctx->f0.fl = static_cast<float>(ctx->f0.d);
}
