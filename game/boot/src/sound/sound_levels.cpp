// The four level settings of the sound layer, in both copies; setting the
// music level applies the songs' volume at once.
#include "sound_layout.hpp"

using namespace boot;

namespace {

// The parameter is the address of the level's word; the new value comes from a0. It is stored as
// given, without a range check.
void set_level(uint8_t* rdram, dideve_context* ctx, uint32_t level) { word(rdram, level) = low(ctx->r4); }
void get_level(uint8_t* rdram, dideve_context* ctx, uint32_t level) { set_result(ctx, word(rdram, level)); }

// The store has to come first, because apply_song_volume reads the level back from memory. A music
// level of 120 with a song level of 100 gives 120 * 100 / 240 = 50, sent to the player as 16383.
void set_music_level(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, music_level) = low(ctx->r4);
    sound::apply_song_volume(rdram, ctx);
}

} // namespace

extern "C" {
// Only the word changes here. func_80005B40 reads it for each new cue, so the setting counts from
// the next cue on.
void func_80005620(uint8_t* rdram, dideve_context* ctx) { set_level(rdram, ctx, effects_level); }
void func_8000562C(uint8_t* rdram, dideve_context* ctx) { set_music_level(rdram, ctx); }
void func_800056D0(uint8_t* rdram, dideve_context* ctx) { set_level(rdram, ctx, spare_level); }
void func_800056DC(uint8_t* rdram, dideve_context* ctx) { set_level(rdram, ctx, category5_level); }
void func_800056E8(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, effects_level); }
void func_800056F4(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, music_level); }
void func_80005700(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, spare_level); }
void func_8000570C(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, category5_level); }

// The second copy works on the same words, so a level set through either copy is seen by both.
void func_80005E04(uint8_t* rdram, dideve_context* ctx) { set_level(rdram, ctx, effects_level); }
void func_80005E10(uint8_t* rdram, dideve_context* ctx) { set_music_level(rdram, ctx); }
void func_80005EB4(uint8_t* rdram, dideve_context* ctx) { set_level(rdram, ctx, spare_level); }
void func_80005EC0(uint8_t* rdram, dideve_context* ctx) { set_level(rdram, ctx, category5_level); }
void func_80005ECC(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, effects_level); }
void func_80005ED8(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, music_level); }
void func_80005EE4(uint8_t* rdram, dideve_context* ctx) { get_level(rdram, ctx, spare_level); }
}
