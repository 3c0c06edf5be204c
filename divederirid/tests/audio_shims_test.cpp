/*
 * Checks how many audio bytes are reported as remaining and how a buffer in console RAM reaches
 * the output callback. The fixture installs a recording output before each test and an empty set
 * of callbacks after it; the variables below carry values between the tests and those callbacks.
 */
#include <divederirid/audio.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

size_t frames_remaining = 0;
uint32_t frequency_asked = 0;
std::vector<int16_t> queued;

const divederirid::audio_callbacks_t recording_output{
    [](int16_t* samples, size_t count) { queued.assign(samples, samples + count); },
    [] { return frames_remaining; },
    [](uint32_t rate) { frequency_asked = rate; },
};

class AudioShims : public testing::Test {
protected:
    void SetUp() override {
        divederirid::set_audio_callbacks(recording_output);
        queued.clear();
    }
    void TearDown() override { divederirid::set_audio_callbacks({}); }
};

TEST_F(AudioShims, RemainingBytesLeaveHalfAVideoFrameOfLead) {
    dideve_context ctx{};
    ctx.r4 = 22050;
    osAiSetFrequency_dideve(nullptr, &ctx);
    EXPECT_EQ(ctx.r2, 22050u);
    EXPECT_EQ(frequency_asked, 22050u);
    frames_remaining = 400;
    // 400 stereo frames of 16-bit samples are 1600 bytes, and 367 is 22050 / 60 cut to a whole
    // number.
    EXPECT_EQ(divederirid::get_remaining_audio_bytes(), 1600u - 367u);
    frames_remaining = 50;
    // 50 frames are 200 bytes, less than the lead of 367, so the unsigned result must stop at zero
    // instead of wrapping.
    EXPECT_EQ(divederirid::get_remaining_audio_bytes(), 0u);
    divederirid::set_audio_callbacks({});
    divederirid::set_audio_frequency(48000);
    EXPECT_EQ(divederirid::get_remaining_audio_bytes(), 0u);
    divederirid::set_audio_frequency(6000);
    EXPECT_EQ(divederirid::get_remaining_audio_bytes(), 100u - 100u);
    divederirid::set_audio_frequency(3000);
    // With no output installed, the expected values start from 100 bytes: 48000, 6000 and 3000 Hz
    // take off 800, 100 and 50.
    EXPECT_EQ(divederirid::get_remaining_audio_bytes(), 50u);
}

TEST_F(AudioShims, BuffersGoOutAsTheyLieInConsoleRam) {
    std::vector<uint8_t> rdram(0x300000);
    dideve::memory::word(rdram.data(), 0x80200000) = 0x00010002;
    dideve::memory::word(rdram.data(), 0x80200004) = 0xFFFF8000;
    dideve_context ctx{};
    ctx.r4 = dideve::sign_extend(0x80200000);
    ctx.r5 = 8;
    osAiSetNextBuffer_dideve(rdram.data(), &ctx);
    EXPECT_EQ(ctx.r2, 0u);
    // Host-order words: each holds the second sample in its low half.
    EXPECT_EQ(queued, (std::vector<int16_t>{2, 1, -32768, -1}));
    ctx.r5 = 1;
    // One byte holds no whole sample. Without the clear, the four samples from the first call
    // would still be here.
    queued.clear();
    osAiSetNextBuffer_dideve(rdram.data(), &ctx);
    EXPECT_TRUE(queued.empty());
}

} // namespace
