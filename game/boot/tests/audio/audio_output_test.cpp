// End to end: a synthetic bank of two ADPCM sine waves in the ROM, played
// by the game's audio library on its console threads and run by the native
// audio microcode, comes out of the application's audio output into the
// dump file; the dump matches a plain decode and mix of the bank.
#include "../fakes.hpp"
#include "adpcm_reference.hpp"
#include "audio_data.hpp"
#include "output_dump.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <dideve/rom.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t output_rate = 22050;
constexpr double rate = output_rate;

// A wave of the bank: its ROM place, its record in RAM, how it is played.
struct Wave {
    double frequency;
    double amplitude;
    uint32_t samples;
    uint32_t loop_start; // 0: no loop
    uint32_t rom;
    uint32_t table;
    uint8_t pan;
    uint16_t volume;
};

const Wave waves[2] = {
    {440.0, 12000.0, 1024, 256, 0x00300000, 0x80720000, 30, 0x7FFF},
    {660.0, 8000.0, 2048, 0, 0x00301000, 0x80720200, 100, 0x5A82},
};

struct Bank {
    std::vector<uint8_t> frames[2];
    Codebook books[2];
};

Bank& bank() {
    static Bank instance;
    return instance;
}

std::vector<int16_t> sine(const Wave& wave) {
    std::vector<int16_t> samples(wave.samples);
    for (uint32_t n = 0; n < wave.samples; ++n)
        samples[n] = static_cast<int16_t>(
            std::lround(wave.amplitude * std::sin(2 * std::numbers::pi * wave.frequency * n / rate)));
    return samples;
}

// The bank in the ROM and its wavetables, codebooks and loop in RAM.
void plant_bank(uint8_t* rdram) {
    std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(0x400000);
    for (int w = 0; w < 2; ++w) {
        const Wave& wave = waves[w];
        bank().books[w] = sine_codebook(2 * std::numbers::pi * wave.frequency / rate);
        bank().frames[w] = encode_adpcm(sine(wave), bank().books[w]);
        std::ranges::copy(bank().frames[w], rom.begin() + wave.rom);
        const uint32_t loop = wave.table + 0x40;
        const uint32_t book = wave.table + 0x80;
        word(rdram, wave.table + 0x00) = wave.rom;
        word(rdram, wave.table + 0x04) = static_cast<uint32_t>(bank().frames[w].size());
        byte(rdram, wave.table + 0x08) = 0;
        word(rdram, wave.table + 0x0C) = wave.loop_start != 0 ? loop : 0;
        word(rdram, wave.table + 0x10) = book;
        word(rdram, book + 0x00) = 2;
        word(rdram, book + 0x04) = 1;
        for (uint32_t i = 0; i < 16; ++i)
            half(rdram, book + 8 + 2 * i) = static_cast<uint16_t>(bank().books[w][i]);
        if (wave.loop_start == 0)
            continue;
        word(rdram, loop + 0x00) = wave.loop_start;
        word(rdram, loop + 0x04) = wave.samples;
        word(rdram, loop + 0x08) = 0xFFFFFFFF;
        // The loop's state: the decoded frame that holds the loop start.
        const std::vector<int16_t> decoded = decode_adpcm(bank().frames[w], bank().books[w]);
        for (uint32_t i = 0; i < 16; ++i)
            half(rdram, loop + 0x0C + 2 * i) = static_cast<uint16_t>(decoded[wave.loop_start / 16 * 16 + i]);
    }
    dideve::set_rom_contents(std::move(rom));
}

// The test's player: at its first call it starts both waves on the first
// two music voices at unity pitch, dry only.
void bank_player(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = static_cast<uint32_t>(ctx->r4);
    if (word(rdram, player + 0x0C) == 0) {
        word(rdram, player + 0x0C) = 1;
        for (uint32_t w = 0; w < 2; ++w) {
            const uint32_t voice = word(rdram, boot::music_voices) + 28 * w;
            half(rdram, voice + 0x1A) = 1;
            ctx->r4 = voice;
            ctx->r5 = waves[w].table;
            func_8000DDF0(rdram, ctx);
            ctx->r4 = voice;
            ctx->r5 = waves[w].volume;
            ctx->r6 = 0;
            func_8000DD40(rdram, ctx);
            ctx->r4 = voice;
            ctx->r5 = waves[w].pan;
            func_8000DC20(rdram, ctx);
            ctx->r4 = voice;
            ctx->r5 = 0;
            func_8000DB80(rdram, ctx);
        }
    }
    ctx->r2 = 16666;
}

constexpr uint32_t player_record = 0x80720400;

void add_bank_player(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, player_record + 0x08) = boot_test::test_code_ram; // bank_player, the first test function
    word(rdram, player_record + 0x0C) = 0;
    ctx->r4 = player_record;
    n_alSynAddPlayer(rdram, ctx);
}

// What the bank plays at output sample t: the looped wave repeats its loop,
// the other falls silent at its end.
int32_t wave_sample(int w, const std::vector<int16_t>& decoded, uint32_t t) {
    const Wave& wave = waves[w];
    if (t < wave.samples)
        return decoded[t];
    if (wave.loop_start == 0)
        return 0;
    return decoded[wave.loop_start + (t - wave.samples) % (wave.samples - wave.loop_start)];
}

int16_t gain(int32_t index) { return gain_at(index); }

TEST(AudioOutput, ASyntheticBankPlaysThroughTheOutputAsAPlainDecodeAndMixOfIt) {
    constexpr size_t wanted_frames = 9000;
    const std::vector<float> out =
        play_into_dump(wanted_frames, {bank_player, add_bank_player}, plant_bank, add_bank_player);
    ASSERT_GE(out.size(), 2 * wanted_frames);

    // Each voice's samples scaled by its side's volume (the pan gain times
    // the squared volume) and its dry amount, both fractions of 32768.
    std::vector<int16_t> decoded[2];
    double left[2];
    double right[2];
    for (int w = 0; w < 2; ++w) {
        decoded[w] = decode_adpcm(bank().frames[w], bank().books[w]);
        const int32_t volume = (waves[w].volume * waves[w].volume) >> 15;
        const int32_t dry = gain(0);
        left[w] = ((gain(waves[w].pan) * volume) >> 15) * dry / 32768.0 / 32768.0;
        right[w] = ((gain(127 - waves[w].pan) * volume) >> 15) * dry / 32768.0 / 32768.0;
    }
    size_t mismatches = 0;
    for (uint32_t t = 0; t < wanted_frames; ++t) {
        double expected_left = 0;
        double expected_right = 0;
        for (int w = 0; w < 2; ++w) {
            expected_left += wave_sample(w, decoded[w], t) * left[w];
            expected_right += wave_sample(w, decoded[w], t) * right[w];
        }
        // The output hands on full-scale samples at half of float full scale.
        const double got_left = out[2 * t] * 65536.0;
        const double got_right = out[2 * t + 1] * 65536.0;
        if (std::fabs(got_left - expected_left) > 4 || std::fabs(got_right - expected_right) > 4) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "sample " << t << ": " << got_left << ", " << got_right << " where " << expected_left
                              << ", " << expected_right;
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

} // namespace
