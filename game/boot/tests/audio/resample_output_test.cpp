// End to end: one ADPCM sine played by the game's audio library at a table
// of pitches, through the native audio microcode into the output dump. At
// unity pitch the voice is its decoded samples; at any other pitch, even a
// ratio of exactly 1, it is those samples resampled: output t reads the
// input at t times the ratio, four samples through the filter entry that
// the position's fraction picks.
#include "../boot_test_console.hpp"
#include "adpcm_reference.hpp"
#include "audio_data.hpp"
#include "output_dump.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <dideve/rom.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr double rate = 22050;
constexpr uint32_t wave_samples = 12000;
constexpr uint32_t wave_rom = 0x00300000;
constexpr uint32_t wave_table = 0x80720000;
constexpr uint32_t book_address = wave_table + 0x80;
constexpr uint32_t player_record = 0x80720400;
constexpr uint8_t pan = 30;
constexpr uint16_t volume = 0x7FFF;

struct PitchCase {
    std::string name;
    bool unity;
    float ratio;
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }

// The case the console's player starts; set before each run.
PitchCase playing;

struct Wave {
    std::vector<uint8_t> frames;
    Codebook book;
};

Wave& wave() {
    static Wave instance;
    return instance;
}

void plant_wave(uint8_t* rdram) {
    std::vector<int16_t> samples(wave_samples);
    for (uint32_t n = 0; n < wave_samples; ++n)
        samples[n] = static_cast<int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * n / rate)));
    wave().book = sine_codebook(2 * std::numbers::pi * 440 / rate);
    wave().frames = encode_adpcm(samples, wave().book);
    std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(0x400000);
    std::ranges::copy(wave().frames, rom.begin() + wave_rom);
    dideve::set_rom_contents(std::move(rom));
    word(rdram, wave_table + 0x00) = wave_rom;
    word(rdram, wave_table + 0x04) = static_cast<uint32_t>(wave().frames.size());
    byte(rdram, wave_table + 0x08) = 0;
    word(rdram, wave_table + 0x0C) = 0;
    word(rdram, wave_table + 0x10) = book_address;
    word(rdram, book_address + 0x00) = 2;
    word(rdram, book_address + 0x04) = 1;
    for (uint32_t i = 0; i < 16; ++i)
        half(rdram, book_address + 8 + 2 * i) = static_cast<uint16_t>(wave().book[i]);
}

// The test's player: at its first call it starts the wave on the first
// music voice, dry only, at the case's pitch.
void pitch_player(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = static_cast<uint32_t>(ctx->r4);
    if (word(rdram, player + 0x0C) == 0) {
        word(rdram, player + 0x0C) = 1;
        const uint32_t voice = word(rdram, boot::music_voices);
        half(rdram, voice + 0x1A) = playing.unity ? 1 : 0;
        ctx->r4 = voice;
        ctx->r5 = wave_table;
        func_8000DDF0(rdram, ctx);
        ctx->r4 = voice;
        ctx->r5 = std::bit_cast<uint32_t>(playing.ratio);
        func_8000DCB0(rdram, ctx);
        ctx->r4 = voice;
        ctx->r5 = volume;
        ctx->r6 = 0;
        func_8000DD40(rdram, ctx);
        ctx->r4 = voice;
        ctx->r5 = pan;
        func_8000DC20(rdram, ctx);
        ctx->r4 = voice;
        ctx->r5 = 0;
        func_8000DB80(rdram, ctx);
    }
    ctx->r2 = 16666;
}

void add_pitch_player(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, player_record + 0x08) = boot_test::test_code_ram; // pitch_player, the first test function
    word(rdram, player_record + 0x0C) = 0;
    ctx->r4 = player_record;
    n_alSynAddPlayer(rdram, ctx);
}

int32_t saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, -32768, 32767)); }

// A fractional multiply of two 16-bit values, rounded.
int32_t fractional_product(int32_t sample, int32_t tap) { return saturate((2 * int64_t{sample} * tap + 0x8000) >> 16); }

// The voice's samples at output time t. Unity: the decoded stream. Else
// the ratio in 32768ths; the first sub-frame's four history samples before
// the stream are silent and every later sub-frame carries on where the one
// before stopped, so output t reads from 2 × pitch × t, in 65536ths of a
// sample, counted from four samples before the stream.
int32_t voice_sample(const PitchCase& c, const std::vector<int16_t>& decoded, uint32_t t) {
    const auto stream = [&](int64_t n) { return n >= 0 && n < std::ssize(decoded) ? decoded[n] : 0; };
    if (c.unity)
        return stream(t);
    const int64_t pitch = static_cast<int64_t>(c.ratio * 32768.0f);
    const int64_t position = 2 * pitch * t;
    const int64_t first = (position >> 16) - 4;
    const auto entry = static_cast<uint32_t>((position & 0xFFFF) >> 10);
    int32_t products[4];
    for (uint32_t k = 0; k < 4; ++k)
        products[k] = fractional_product(stream(first + k), resample_tap(entry, k));
    return saturate(saturate(products[0] + products[1]) + saturate(products[2] + products[3]));
}

class ResampleOutput : public ::testing::TestWithParam<PitchCase> {};

TEST_P(ResampleOutput, AVoicePlaysItsWaveResampledByItsPitch) {
    const PitchCase& c = GetParam();
    playing = c;
    constexpr size_t wanted_frames = 6000;
    ASSERT_LE(wanted_frames * c.ratio + 8, wave_samples) << "the wave lasts the whole comparison";
    const std::vector<float> out =
        play_into_dump(wanted_frames, {pitch_player, add_pitch_player}, plant_wave, add_pitch_player);
    ASSERT_GE(out.size(), 2 * wanted_frames);

    // The voice's samples scaled by its side's volume (the pan gain times
    // the squared volume) and its dry amount, both fractions of 32768.
    const std::vector<int16_t> decoded = decode_adpcm(wave().frames, wave().book);
    const int32_t squared = (volume * volume) >> 15;
    const int32_t dry = gain_at(0);
    const double left = ((gain_at(pan) * squared) >> 15) * dry / 32768.0 / 32768.0;
    const double right = ((gain_at(127 - pan) * squared) >> 15) * dry / 32768.0 / 32768.0;
    size_t mismatches = 0;
    double loudest = 0;
    for (uint32_t t = 0; t < wanted_frames; ++t) {
        const int32_t sample = voice_sample(c, decoded, t);
        const double got_left = out[2 * t] * 65536.0;
        const double got_right = out[2 * t + 1] * 65536.0;
        loudest = std::max(loudest, std::fabs(got_left));
        if (std::fabs(got_left - sample * left) > 4 || std::fabs(got_right - sample * right) > 4) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "sample " << t << ": " << got_left << ", " << got_right << " where " << sample * left
                              << ", " << sample * right;
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(loudest, 8000.0) << "the voice sounds";
}

INSTANTIATE_TEST_SUITE_P(Pitches, ResampleOutput,
                         ::testing::Values(PitchCase{"Unity", true, 1.0f}, PitchCase{"RatioOne", false, 1.0f},
                                           PitchCase{"Half", false, 0.5f}, PitchCase{"OneAndAHalf", false, 1.5f}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) { return info.param.name; });

} // namespace
