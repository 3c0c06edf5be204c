// The music player's envelope by number: a packed index from the sequence,
// the seven-byte envelope of the channel's song copied into the channel with
// its per-step increments.
#include "../audio_code.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

// Channel fields the envelope fills.
constexpr uint32_t channel_song = 0x74;
constexpr uint32_t attack_increment = 0x58; // float
constexpr uint32_t decay_increment = 0x5C;  // float
constexpr uint32_t release_fraction = 0x60; // float
constexpr uint32_t unit_steps = 0x64;       // 1024 / time unit
constexpr uint32_t time_unit = 0xBF;
constexpr uint32_t initial_level = 0xC0;
constexpr uint32_t peak_level = 0xC1;
constexpr uint32_t sustain_level = 0xC2;
constexpr uint32_t attack_length = 0xC6;
constexpr uint32_t decay_length = 0xC7;
constexpr uint32_t release_length = 0xC8;
constexpr uint32_t song_envelopes = 0x18;
constexpr uint32_t envelope_size = 7;

float increment(double numerator, uint8_t steps, int32_t levels) {
    return static_cast<float>(numerator / static_cast<double>(steps) * static_cast<double>(levels));
}

} // namespace

// a0 channel, a1 sequence position; v0 (and a1) = the position after the
// index.
extern "C" void func_800069F0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r4);
    uint32_t at = low(ctx->r5);
    uint32_t index = byte(rdram, at++);
    if ((index & 0x80) != 0)
        index = ((index & 0x7F) << 8) | byte(rdram, at++);
    const uint32_t envelope = word(rdram, word(rdram, channel + channel_song) + song_envelopes) + envelope_size * index;
    auto field = [&](uint32_t n) { return byte(rdram, envelope + n); };
    const uint8_t unit = field(0) != 0 ? field(0) : 1;
    byte(rdram, channel + time_unit) = unit;
    word(rdram, channel + unit_steps) = 1024u / unit;
    const double numerator = read_double(rdram, drum_envelope_numerator);
    byte(rdram, channel + initial_level) = field(1);
    byte(rdram, channel + attack_length) = field(2);
    byte(rdram, channel + peak_level) = field(3);
    write_float(rdram, channel + attack_increment, increment(numerator, field(2), field(3) - field(1)));
    byte(rdram, channel + decay_length) = field(4);
    byte(rdram, channel + sustain_level) = field(5);
    write_float(rdram, channel + decay_increment, increment(numerator, field(4), field(5) - field(3)));
    byte(rdram, channel + release_length) = field(6);
    write_float(rdram, channel + release_fraction, increment(numerator, field(6), 1));
    ctx->r5 = sign_extend(at);
    set_result(ctx, at);
}
