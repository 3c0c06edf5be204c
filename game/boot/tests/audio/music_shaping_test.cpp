// How the music player shapes a channel's voice, on crafted console RAM:
// the envelope through a note and its release, volume with its clamps,
// master volume and stop fade, pan, pitch with portamento and its limit,
// the volume stream's durations, vibrato, wobble and the pan sweep, and a
// song started at a marker.
#include "../library_data.hpp"
#include "music_fixture.hpp"

#include <boot/music_player.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

struct MusicShaping : ::testing::Test {
    MusicFixture f;
    uint8_t* ram = f.rdram();
    uint32_t ch = f.channel(4);

    void SetUp() override {
        f.write_pointer_bank({{48, 0, 0x100}});
        f.write_effect_bank({{{5, 0xFF, 0xFF}, 1}});
        f.set_up_banks();
    }
    float float_at(uint32_t field) { return std::bit_cast<float>(word(ram, ch + field)); }
    void set_float(uint32_t field, float value) { word(ram, ch + field) = std::bit_cast<uint32_t>(value); }
    float call_float(dideve_func_t* function) {
        dideve_context ctx{};
        ctx.r4 = dideve::sign_extend(ch);
        function(ram, &ctx);
        return ctx.f0.fl;
    }
};

TEST_F(MusicShaping, TheResetEnvelopePeaksOneTickInAndFadesOverFifteenTicksAfterTheRest) {
    // At 409 clock units a frame the note is read in frame 1; its rest, due
    // at 20 ticks (5120 units), in frame 13, at time 5317.
    ch = f.effect_channel_reading({5, 20, rest, 40, op_stop});
    f.frame();
    EXPECT_EQ(byte(ram, ch + 0xC3), 2) << "decay";
    EXPECT_EQ(byte(ram, ch + 0xC4), 127);
    f.frames(11);
    EXPECT_EQ(byte(ram, ch + 0xC4), 127);
    EXPECT_EQ(byte(ram, ch + 0xC3), 2);
    f.frame();
    EXPECT_EQ(byte(ram, ch + 0xC3), 4) << "the rest releases";
    EXPECT_EQ(word(ram, ch + 0x54), 13u * 409);
    f.frames(9);
    // 14 ticks into the release: 127 - trunc(14 / 15 × 127).
    EXPECT_EQ(byte(ram, ch + 0xC4), 127 - static_cast<int>(static_cast<float>(1.0 / 15) * 14.0f * 127.0f));
    f.frame();
    EXPECT_EQ(byte(ram, ch + 0xC3), 5);
    EXPECT_EQ(byte(ram, ch + 0xC4), 0);
    EXPECT_EQ(half(ram, ch + 0xA0), 0) << "silent";
}

TEST_F(MusicShaping, VolumeIsClampedScaledByTheMasterVolumeAndFadedWhileStopping) {
    ch = f.effect_channel_reading({});
    byte(ram, ch + 0xC9) = 1;
    struct Case {
        int16_t scale;
        uint16_t master;
        uint32_t countdown, length;
        uint32_t expected;
    };
    const uint32_t full = (127u * 127 * 127 * 128) >> 13;
    for (const Case& c : {Case{128, 0x7FFF, 0xFFFFFFFF, 0, (full * 0x7FFF) >> 15},
                          Case{-1, 0x7FFF, 0xFFFFFFFF, 0, (0x7FFFu * 0x7FFF) >> 15}, Case{128, 0, 0xFFFFFFFF, 0, 0},
                          Case{128, 0x7FFF, 30, 60, ((full * 0x7FFF) >> 15) * 30 / 60}}) {
        byte(ram, ch + 0xBC) = 127;
        byte(ram, ch + 0xC4) = 127;
        byte(ram, ch + 0xBB) = 127;
        half(ram, ch + 0x9E) = static_cast<uint16_t>(c.scale);
        f.call(MusSetMasterVolume, {1, c.master});
        word(ram, ch + 0x10) = c.countdown;
        word(ram, ch + 0x1C) = c.length;
        f.call(func_80008464, {ch, 0});
        EXPECT_EQ(half(ram, ch + 0xA0), c.expected) << "scale " << c.scale << " master " << c.master;
    }
    // A pan scale above 128 wraps: 255 × 127 >> 7 = 253, sent as 125.
    half(ram, ch + 0xB0) = 255;
    byte(ram, ch + 0xBD) = 127;
    f.call(func_80008464, {ch, 0});
    EXPECT_EQ(byte(ram, ch + 0xBE), 125);
}

TEST_F(MusicShaping, PortamentoGlidesAndTooHighAPitchIsClampedAndMuted) {
    ch = f.effect_channel_reading({});
    set_float(0x2C, 6.0f);
    set_float(0x4C, 2.0f);
    byte(ram, ch + 0xB8) = 8;
    byte(ram, ch + 0xBB) = 100;
    half(ram, ch + 0xAA) = 4;
    f.call(func_800085B8, {ch, 0, std::bit_cast<uint32_t>(0.0f)});
    EXPECT_EQ(float_at(0x28), 4.0f) << "halfway";
    EXPECT_EQ(float_at(0x50), 4.0f);
    half(ram, ch + 0xAA) = 9;
    f.call(func_800085B8, {ch, 0, std::bit_cast<uint32_t>(0.5f)});
    EXPECT_EQ(float_at(0x28), 6.5f) << "the glide is over; the offset adds";
    EXPECT_EQ(byte(ram, ch + 0xBB), 100);
    // An octave and a semitone up is a ratio above the limit of 2.
    f.call(func_800085B8, {ch, 0, std::bit_cast<uint32_t>(7.0f)});
    EXPECT_EQ(byte(ram, ch + 0xBB), 0) << "muted";
}

TEST_F(MusicShaping, TheVolumeStreamHoldsEachValueForItsDuration) {
    ch = f.effect_channel_reading({});
    const std::vector<uint8_t> stream = {10, 0x85, 0, 0x86, 0x81, 0x00};
    for (size_t i = 0; i < stream.size(); ++i)
        byte(ram, 0x80541000 + static_cast<uint32_t>(i)) = stream[i];
    word(ram, ch + 0x38) = 0x80541000;
    // Volume after the stream catches up with each clock value (ticks of
    // 256): 10 for one tick, 5 for two (a duration byte of 0), then 6 for
    // 0x100 + 2 ticks.
    const std::vector<std::pair<uint32_t, uint8_t>> steps = {
        {1, 10}, {257, 5}, {513, 5}, {769, 6}, {769 + 257 * 256, 6}};
    for (const auto& [time, volume] : steps) {
        word(ram, ch + 0x0C) = time;
        f.call(func_80008AA0, {ch});
        EXPECT_EQ(byte(ram, ch + 0xBC), volume) << "time " << time;
    }
    EXPECT_EQ(half(ram, ch + 0xA2), 258 - 257) << "257 of its 258 ticks gone";
}

TEST_F(MusicShaping, VibratoWobbleAndPanSweepMoveAsTheirSettingsSay) {
    boot_test::plant_trigonometry_constants(ram);
    ch = f.effect_channel_reading({});
    byte(ram, ch + 0xB6) = 2;
    set_float(0xDC, 0.5f);
    set_float(0x20, 3.0f);
    half(ram, ch + 0xAA) = 2;
    EXPECT_EQ(call_float(func_80008A3C), 0.0f) << "within the delay";
    half(ram, ch + 0xAA) = 5;
    EXPECT_NEAR(call_float(func_80008A3C), std::sin(1.5) * 3.0, 1e-3);
    EXPECT_EQ(float_at(0x68), call_float(func_80008A3C));

    // Wobble: amount 3 for 2 frames, off for 1; each note starts off.
    byte(ram, ch + 0xD8) = 3;
    byte(ram, ch + 0xCE) = 2;
    byte(ram, ch + 0xCF) = 1;
    byte(ram, ch + 0xD0) = 1;
    std::vector<float> offsets;
    for (int i = 0; i < 6; ++i)
        offsets.push_back(call_float(func_800089E4));
    EXPECT_EQ(offsets, (std::vector<float>{3, 3, 0, 3, 3, 0}));

    // Pan sweep at 128/64 = 2 steps a tick, from 124 upwards: it turns at
    // 127 and goes down.
    byte(ram, ch + 0xBD) = 124;
    word(ram, ch + 0x40) = 0;
    byte(ram, ch + 0xD4) = 128;
    f.call(__MusIntInitSweep, {ch});
    EXPECT_NE(byte(ram, ch + 0xDA), 0) << "a pan of 64 or more starts downwards";
    byte(ram, ch + 0xDA) = 0;
    std::vector<int> pans;
    for (uint32_t tick = 1; tick <= 4; ++tick) {
        word(ram, ch + 0x0C) = tick * 256 - 1;
        f.call(func_8000892C, {ch});
        pans.push_back(byte(ram, ch + 0xBD));
    }
    EXPECT_EQ(pans, (std::vector<int>{126, 127, 125, 123}));
}

TEST_F(MusicShaping, ASongStartedAtAMarkerWaitsItsDelayAndTracksWithoutItEnd) {
    f.write_song(
        {.tracks = {{rest, 100, 10, op_tempo, 60, op_marker, 3, 5, rest, 100, 20, op_stop}, {rest, 100, 10, op_stop}}});
    const uint32_t handle = f.call(func_80006E20, {song_address, 3});
    EXPECT_NE(handle, 0u);
    const uint32_t marked = f.channel(4);
    EXPECT_EQ(word(ram, marked + 0x3C), 10u * 256);
    EXPECT_EQ(word(ram, marked + 0x0C), 5u * 256) << "the marker's delay of 5 ticks";
    EXPECT_EQ(word(ram, marked + 0x40), 5u * 256);
    EXPECT_EQ(half(ram, marked + 0x9A), 5);
    EXPECT_EQ(byte(ram, word(ram, marked + 0x04)), rest) << "reading goes on after the marker";
    EXPECT_EQ(half(ram, marked + 0xA8), 60 * 0x6000 / 120 / 60) << "commands on the way act";
    EXPECT_EQ(word(ram, f.channel(5) + 0x04), 0u) << "a track without the marker ends";
    EXPECT_EQ(word(ram, marked + 0x00), 1u) << "paused until its message";
    f.frame();
    EXPECT_EQ(word(ram, marked + 0x00), 0u);
}

} // namespace
