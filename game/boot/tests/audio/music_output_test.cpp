// End to end: a synthetic song in console RAM and its wave in the ROM,
// played by the game's music player on the audio thread through the
// compact synthesizer and the native audio microcode, comes out of the
// application's audio output: its notes begin when the sequence's timing
// says, sound while they play and fall silent in the rests.
#include "adpcm_reference.hpp"
#include "audio_data.hpp"
#include "music_images.hpp"
#include "output_dump.hpp"

#include <boot/music_player.hpp>

#include <dideve/rom.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t song_at = 0x80740000;
constexpr uint32_t bank_at = 0x80750000;
constexpr uint32_t wave_offset = 0x100;
constexpr uint32_t wave_samples = 12000;
constexpr uint32_t book_offset = 0x300;
constexpr double output_rate = 22050;
constexpr double frame_interval_seconds = 20000e-6;

// The console here is a PAL one: 50 frames a second of 20000 µs. At 240
// beats a minute, set by the track's first command, note 0 (the wave's own
// pitch) for 24 ticks and a rest of 48, three times, then the end. The first frame runs at the start tempo of 120 beats (0x6000 /
// 50 = 491 clock units a frame, 256 a tick) and reads the tempo command;
// every later frame adds 240 × 0x6000 / 120 / 50 = 983 units. A note due
// at tick t is read in the first frame whose clock passes t × 256.
const std::vector<uint8_t> track = {op_tempo, 240, 0,  127, 24,  rest, 0,    48, 0,  127,    24,
                                    rest,     0,   48, 0,   127, 24,   rest, 0,  48, op_stop};
uint32_t frame_of_tick(uint32_t tick) {
    uint32_t frame = 1;
    for (uint32_t clock = 491; clock <= tick * 256; clock += 983)
        ++frame;
    return frame;
}

// An ADPCM sine of 440 Hz in the wave bank; its record, relocated with the
// pointer bank, names the codebook beside it.
void plant(uint8_t* rdram) {
    plant_music_constants(rdram);
    std::vector<int16_t> sine(wave_samples);
    for (uint32_t n = 0; n < wave_samples; ++n)
        sine[n] = static_cast<int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * n / output_rate)));
    const Codebook book = sine_codebook(2 * std::numbers::pi * 440 / output_rate);
    const std::vector<uint8_t> frames = encode_adpcm(sine, book);
    std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(0x400000);
    std::ranges::copy(frames, rom.begin() + wave_bank_rom + wave_offset);
    dideve::set_rom_contents(std::move(rom));
    write_pointer_bank(rdram, {{48, 0, wave_offset}}, bank_at, static_cast<uint32_t>(frames.size()));
    const uint32_t record = bank_at + 0x100;
    byte(rdram, record + 0x08) = 0;
    word(rdram, record + 0x10) = book_offset;
    word(rdram, bank_at + book_offset) = 2;
    word(rdram, bank_at + book_offset + 4) = 1;
    for (uint32_t i = 0; i < 16; ++i)
        half(rdram, bank_at + book_offset + 8 + 2 * i) = static_cast<uint16_t>(book[i]);
    write_song(rdram, {.tracks = {track}, .wave_map = {0}}, song_at);
}

// On a console thread, as the game's sound layer: the pointer bank set up
// with its wave bank, both master volumes full, then the song started.
void start_song(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = 3;
    ctx->r5 = 0x7FFF;
    MusSetMasterVolume(rdram, ctx);
    ctx->r4 = bank_at;
    ctx->r5 = wave_bank_rom;
    func_800076B4(rdram, ctx);
    ctx->r4 = song_at;
    MusStartSong(rdram, ctx);
}

double level(const std::vector<float>& out, size_t from, size_t count) {
    double sum = 0;
    for (size_t t = from; t < from + count; ++t)
        sum += static_cast<double>(out[2 * t]) * out[2 * t] + static_cast<double>(out[2 * t + 1]) * out[2 * t + 1];
    return std::sqrt(sum / (2.0 * static_cast<double>(count))) * 65536.0;
}

// The first frame from `from` on where the output rises above the silence.
std::optional<size_t> onset(const std::vector<float>& out, size_t from) {
    for (size_t t = from; 2 * t + 1 < out.size(); ++t) {
        if (std::fabs(out[2 * t]) * 65536.0 > 50 || std::fabs(out[2 * t + 1]) * 65536.0 > 50)
            return t;
    }
    return std::nullopt;
}

TEST(MusicOutput, ASongsNotesSoundWhenItsSequenceSaysAndItsRestsAreSilent) {
    constexpr size_t wanted_frames = 30000;
    const std::vector<float> out = play_into_dump(wanted_frames, {start_song}, plant, start_song);
    ASSERT_GE(out.size(), 2 * wanted_frames);

    // The dump may begin after the song's first frame: the timing is
    // measured from the second note's start. Each note is silent again 15
    // ticks after its end (the release), two frames of margin after that.
    const double samples_per_frame = frame_interval_seconds * output_rate;
    const std::optional<size_t> first = onset(out, 0);
    ASSERT_TRUE(first.has_value()) << "the song is silent";
    const std::optional<size_t> second =
        onset(out, *first + static_cast<size_t>(samples_per_frame * (frame_of_tick(24 + 15) + 2 - frame_of_tick(0))));
    ASSERT_TRUE(second.has_value()) << "the second note is silent";
    const auto at_frame = [&](uint32_t frame) {
        return static_cast<size_t>(static_cast<double>(*second) +
                                   (static_cast<double>(frame) - frame_of_tick(72)) * samples_per_frame);
    };
    const size_t quiet = at_frame(frame_of_tick(96 + 15) + 2);
    const size_t third_due = at_frame(frame_of_tick(144));
    ASSERT_LT(quiet, third_due);
    EXPECT_LT(level(out, quiet, third_due - quiet - 16), 2.0) << "silent in the second rest";
    const std::optional<size_t> third = onset(out, quiet);
    ASSERT_TRUE(third.has_value()) << "the third note is silent";
    // The synthesizer takes up a voice's events at its next sub-frame of
    // 184 samples.
    EXPECT_NEAR(static_cast<double>(*third), static_cast<double>(third_due), 184.0);

    // Loud while the notes hold, silent after the song's end.
    for (const uint32_t tick : {76u, 148u}) {
        const size_t from = at_frame(frame_of_tick(tick));
        EXPECT_GT(level(out, from, static_cast<size_t>(3 * samples_per_frame)), 1000.0) << "tick " << tick;
    }
    const size_t after = at_frame(frame_of_tick(168 + 15) + 2);
    ASSERT_LT(after + 4000, wanted_frames);
    EXPECT_LT(level(out, after, 4000), 2.0) << "silent after the song";
}

} // namespace
