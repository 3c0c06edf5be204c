// Inert stand-ins for the music player's routines that its start-up and the
// synthesizer call, until the player itself lands: each does nothing but
// what its callers need to go on. The scheduler record is kept where the
// audio thread finds it, and the per-frame handler asks to be called again
// after one frame of the player's rate.
#include <boot/audio_names.hpp>
#include <boot/music_player.hpp>

#include <divederirid/context.hpp>

using dideve::memory::word;

extern "C" {
void MusSetMasterVolume(uint8_t*, dideve_context*) {}
void func_800076B4(uint8_t*, dideve_context*) {}
void func_8000787C(uint8_t*, dideve_context*) {}
void func_80007A30(uint8_t*, dideve_context*) {}
void func_8000903C(uint8_t*, dideve_context*) {}
void func_8000AF30(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, boot::audio_scheduler) = static_cast<uint32_t>(ctx->r4);
}
void func_80007BAC(uint8_t* rdram, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(word(rdram, boot::music_frame_interval));
}
}
