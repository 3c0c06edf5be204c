// Inert stand-ins for the console library routines the main segment's engine
// calls, until the libraries' own code lands: destinations stay as they are
// and the results are empty.
#include <boot/console_libraries.hpp>

namespace {

void return_value(dideve_context* ctx, uint64_t value) { ctx->r2 = value; }

} // namespace

extern "C" {
void func_800268B0(uint8_t*, dideve_context*) {}
void strlen_dideve(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80026D70(uint8_t*, dideve_context*) {}
void func_80027250(uint8_t*, dideve_context* ctx) { return_value(ctx, ctx->r4); }
void func_80027360(uint8_t*, dideve_context* ctx) { return_value(ctx, 1); }
void func_800274A0(uint8_t*, dideve_context* ctx) { return_value(ctx, ctx->r4); }
void func_8002662C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void rand_dideve(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void srand_dideve(uint8_t*, dideve_context*) {}
void func_800269B0(uint8_t*, dideve_context*) {}
void sprintf_dideve(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
}
