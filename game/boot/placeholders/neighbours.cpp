// Inert stand-ins for the neighbours of the boot segment whose own code has
// not landed: each does nothing and returns what lets the start-up go on.
#include <boot/neighbours.hpp>

namespace {

void return_value(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

extern "C" {
void process_sleep(uint8_t*, dideve_context*) {}
void func_80273C00(uint8_t*, dideve_context*) {}
void func_802740D4(uint8_t*, dideve_context*) {}
void func_80276AC8(uint8_t*, dideve_context*) {}
void func_80278B7C(uint8_t*, dideve_context*) {}
void cont_init(uint8_t*, dideve_context* ctx) { return_value(ctx, 1); }
void func_80000450(uint8_t*, dideve_context*) {}
void func_8000102C(uint8_t*, dideve_context*) {}
void func_80002C90(uint8_t*, dideve_context*) {}
void func_80002D00(uint8_t*, dideve_context*) {}
void sound_init(uint8_t*, dideve_context*) {}
void func_80005A04(uint8_t*, dideve_context*) {}
void func_8000F138(uint8_t*, dideve_context*) {}
void func_8000F704(uint8_t*, dideve_context*) {}
void func_8000F740(uint8_t*, dideve_context*) {}
void func_8000FBAC(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_8000FE44(uint8_t*, dideve_context*) {}
}
