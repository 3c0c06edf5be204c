// The music player's envelope by number: a packed index from the sequence,
// the seven-byte envelope of the channel's song copied into the channel with
// its per-step increments.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

// a0 channel, a1 sequence position; v0 (and a1) = the position after the
// index.
extern "C" void func_800069F0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r4);
    uint32_t at = low(ctx->r5);
    uint32_t index = byte(rdram, at++);
    if ((index & 0x80) != 0)
        index = ((index & 0x7F) << 8) | byte(rdram, at++);
    const uint32_t song_envelopes = word(rdram, word(rdram, channel + ch::song) + song::envelopes);
    load_envelope(rdram, channel, song_envelopes + envelope_size * index, drum_envelope_numerator);
    ctx->r5 = sign_extend(at);
    set_result(ctx, at);
}
