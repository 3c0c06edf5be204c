// Inert stand-ins for the audio library's music player until the library
// lands: the player starts without an audio thread, takes every request and
// never sounds, so no effect starts and every wait for silence ends at once.
#include <boot/neighbours.hpp>

namespace {

void return_value(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

extern "C" {
void func_80006B3C(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void MusSetMasterVolume(uint8_t*, dideve_context*) {}
void MusStartSong(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_800070F0(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80007208(uint8_t*, dideve_context*) {}
void func_800072D4(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80007354(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_80007408(uint8_t*, dideve_context* ctx) { return_value(ctx, 0); }
void func_800076B4(uint8_t*, dideve_context*) {}
void MusPtrBankSetCurrent(uint8_t*, dideve_context*) {}
void func_8000787C(uint8_t*, dideve_context*) {}
void MusFxBankNumberOfEffects(uint8_t* rdram, dideve_context* ctx) {
    return_value(ctx, dideve::memory::word(rdram, ctx->r4 + 4));
}
void func_80007914(uint8_t*, dideve_context*) {}
void MusFxBankSetPtrBank(uint8_t* rdram, dideve_context* ctx) {
    dideve::memory::word(rdram, ctx->r4 + 0x10) = static_cast<uint32_t>(ctx->r5);
}
}
