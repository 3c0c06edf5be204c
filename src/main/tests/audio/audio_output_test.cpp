#include <quarn/audio_output.hpp>

#include <dideveui/sound_tab.hpp>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AudioOutput : public testing::Test {
protected:
    void SetUp() override {
        dump_ = fs::temp_directory_path() / ("velmor-audio-" + std::to_string(::getpid()) + ".f32");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("QUARN_AUDIO_DUMP", dump_.c_str(), 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // The output scales by the Sound tab's main volume, which the
        // program's start-up registers.
        static const bool sound_tab = (dideveui::config::create_sound_tab(dideveui::config::sound::tab_name), true);
        (void)sound_tab;
    }
    void TearDown() override {
        SDL_Quit();
        fs::remove(dump_);
    }

    std::vector<float> dumped() const {
        std::ifstream in(dump_, std::ios::binary);
        std::vector<float> samples(fs::file_size(dump_) / sizeof(float));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
        return samples;
    }

    fs::path dump_;
};

} // namespace

TEST_F(AudioOutput, SwapsHalvesAndScalesAtTheSameRate) {
    ASSERT_TRUE(quarn::audio::reset(48000));
    quarn::audio::set_frequency(48000);
    // Each host word holds the right sample in its low half and the left
    // one in its high half.
    std::vector<int16_t> samples;
    for (int i = 0; i < 256; ++i) {
        samples.push_back(static_cast<int16_t>(-i * 100)); // right
        samples.push_back(static_cast<int16_t>(i * 100));  // left
    }
    quarn::audio::queue_samples(samples.data(), samples.size());
    EXPECT_EQ(quarn::audio::last_buffer_frames(), 256u);
    const std::vector<float> out = dumped();
    ASSERT_EQ(out.size(), samples.size());
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_FLOAT_EQ(out[i], static_cast<float>(samples[i + 1]) / 65536.0f);
        EXPECT_FLOAT_EQ(out[i + 1], static_cast<float>(samples[i]) / 65536.0f);
    }
}

TEST_F(AudioOutput, GameRateIsConvertedToTheDeviceRate) {
    ASSERT_TRUE(quarn::audio::reset(48000));
    quarn::audio::set_frequency(22050);
    // Four buffers stay under the queue limit, so none is dropped.
    std::vector<int16_t> samples(736 * 2, 16384);
    for (int buffer = 0; buffer < 4; ++buffer) {
        quarn::audio::queue_samples(samples.data(), samples.size());
    }
    const std::vector<float> out = dumped();
    // The converter keeps up to one buffer's worth back for its filter.
    const double buffer_frames = 736.0 * 48000.0 / 22050.0;
    EXPECT_LE(static_cast<double>(out.size() / 2), 4 * buffer_frames + 1);
    EXPECT_GE(static_cast<double>(out.size() / 2), 3 * buffer_frames - 1);
    // A steady level stays at its scaled value once the converter settled.
    for (size_t i = out.size() / 2; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], 0.25f, 1e-3f);
    }
}

// The output reads the variable once per process, at its first buffer, so
// each value is tried in a process of its own.
TEST_F(AudioOutput, MuteVariableQueuesSilenceButOnlyWhenOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* value;
        const char* heard;
    };
    for (const Case& entry : {Case{"1", "silence"}, Case{"0", "sound"}, Case{"10", "silence"}, Case{"", "sound"}}) {
        EXPECT_EXIT(
            {
                ::setenv("QUARN_MUTE", entry.value, 1);
                quarn::audio::reset(48000);
                quarn::audio::set_frequency(48000);
                std::vector<int16_t> samples(512, 12000);
                quarn::audio::queue_samples(samples.data(), samples.size());
                const std::vector<float> out = dumped();
                const bool silent = !out.empty() && std::ranges::all_of(out, [](float value) { return value == 0.0f; });
                fs::remove(dump_);
                std::fprintf(stderr, "%s\n", silent ? "silence" : "sound");
                std::exit(0);
            },
            testing::ExitedWithCode(0), entry.heard)
            << "QUARN_MUTE=" << entry.value;
    }
}

TEST_F(AudioOutput, TinyBuffersQueueNothing) {
    ASSERT_TRUE(quarn::audio::reset(48000));
    const int16_t one = 5;
    quarn::audio::queue_samples(&one, 1);
    EXPECT_EQ(quarn::audio::last_buffer_frames(), 0u);
    EXPECT_TRUE(dumped().empty());
}

TEST_F(AudioOutput, LongQueueDropsWholeBuffersAndLogsTheFirst) {
    ASSERT_TRUE(quarn::audio::reset(48000));
    quarn::audio::set_frequency(48000);
    // Two seconds queued at once stay far above the limit however slowly
    // this test runs.
    std::vector<int16_t> two_seconds(96000 * 2, 100);
    quarn::audio::queue_samples(two_seconds.data(), two_seconds.size());
    const size_t dumped_before = dumped().size();
    testing::internal::CaptureStderr();
    quarn::audio::queue_samples(two_seconds.data(), two_seconds.size());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[audio] host queue over 200 ms, dropping buffers (1 so far)"), std::string::npos) << log;
    EXPECT_EQ(dumped().size(), dumped_before);
    EXPECT_GT(quarn::audio::get_frames_remaining(), 48000u);
}

// A driver that cannot tell its devices (SDL reports -1; here no driver
// could start at all) is not taken for a machine without a device: the
// output is tried as it is, and its failure is logged, instead of a switch
// to the silent driver.
TEST(AudioStart, UnknownDeviceListIsNotTakenForNoDevice) {
    ::setenv("SDL_AUDIODRIVER", "velmor-no-such-driver", 1);
    // Without a display the failure's message box cannot block the test.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    quarn::audio::open_output();
    const std::string log = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(SDL_GetCurrentAudioDriver(), nullptr) << "switched to " << SDL_GetCurrentAudioDriver();
    EXPECT_EQ(log.find("[audio] no output device"), std::string::npos) << log;
    EXPECT_NE(log.find("[audio] no audio output; playing without sound\n"), std::string::npos) << log;
    SDL_Quit();
    if (!display.empty()) {
        ::setenv("DISPLAY", display.c_str(), 1);
    }
}
