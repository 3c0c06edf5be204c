// Inert stand-ins for the music player's entry points until the player
// itself lands: each does nothing but what its callers need to go on. The
// player takes every request and never sounds, so no effect starts and every
// wait for silence ends at once; an effect bank reports the count its file
// holds and takes its pointer bank. The scheduler record is kept where the
// audio thread finds it, and the per-frame handler asks to be called again
// after one frame of the player's rate.
#include <boot/audio_names.hpp>
#include <boot/music_player.hpp>

#include <divederirid/context.hpp>

using dideve::memory::word;

namespace {

void return_value(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

extern "C" {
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
    return_value(ctx, word(rdram, static_cast<uint32_t>(ctx->r4) + 4));
}
void func_80007914(uint8_t*, dideve_context*) {}
void MusFxBankSetPtrBank(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, static_cast<uint32_t>(ctx->r4) + 0x10) = static_cast<uint32_t>(ctx->r5);
}
void func_80007A30(uint8_t*, dideve_context*) {}
void func_8000903C(uint8_t*, dideve_context*) {}
void func_8000AF30(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, boot::audio_scheduler) = static_cast<uint32_t>(ctx->r4);
}
void func_80007BAC(uint8_t* rdram, dideve_context* ctx) {
    return_value(ctx, word(rdram, boot::music_frame_interval));
}
}
