// The player's routines that the sound layer, the player's start-up and
// the synthesizer reach by console address: the requests the game makes,
// the channel reset and the per-frame handler. The sound layer's tests link
// a recording player that defines exactly these in their place, so this
// file holds these and nothing else: the linker then leaves it out whole.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

extern "C" {

void MusSetMasterVolume(uint8_t* rdram, dideve_context* ctx) { set_master_volume(rdram, low(ctx->r4), low(ctx->r5)); }
void MusStartSong(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, start_song(rdram, low(ctx->r4))); }

void func_800070F0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, request_effect(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7) != 0,
                                   static_cast<int32_t>(incoming_argument(rdram, ctx, fifth_argument))));
}

void func_80007208(uint8_t* rdram, dideve_context* ctx) { stop_kinds(rdram, low(ctx->r4), low(ctx->r5)); }
void func_800072D4(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, count_kinds(rdram, low(ctx->r4))); }
void func_80007354(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, stop_handle(rdram, low(ctx->r4), low(ctx->r5)));
}
void func_80007408(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, count_handle(rdram, low(ctx->r4))); }
void func_800076B4(uint8_t* rdram, dideve_context* ctx) { set_up_pointer_bank(rdram, ctx, low(ctx->r4), low(ctx->r5)); }
void MusPtrBankSetCurrent(uint8_t* rdram, dideve_context* ctx) { set_current_pointer_bank(rdram, low(ctx->r4)); }
void func_8000787C(uint8_t* rdram, dideve_context* ctx) { set_up_effect_bank(rdram, low(ctx->r4)); }
void MusFxBankNumberOfEffects(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, low(ctx->r4) + fx_bank::effects));
}
void func_80007914(uint8_t* rdram, dideve_context* ctx) { word(rdram, music_one_shot_effect_bank) = low(ctx->r4); }
void MusFxBankSetPtrBank(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, low(ctx->r4) + fx_bank::pointer_bank) = low(ctx->r5);
}
void func_80007A30(uint8_t* rdram, dideve_context* ctx) { create_queue(rdram, low(ctx->r4)); }
void func_8000AF30(uint8_t* rdram, dideve_context* ctx) { word(rdram, audio_scheduler) = low(ctx->r4); }
void func_8000903C(uint8_t* rdram, dideve_context* ctx) { reset_channel(rdram, low(ctx->r4)); }
void func_80007BAC(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, run_frame(rdram, ctx)); }
}
