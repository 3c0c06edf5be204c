#include "output_dump.hpp"

#include <quarn/audio_output.hpp>

#include <dideveui/sound_tab.hpp>

#include <divederirid/audio.hpp>
#include <velmor_test/waits.hpp>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace game_audio_test {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t output_rate = 22050;

// The audio interface's status and length from the output's fill, q
// frames queued at the game's rate, r a 60th of a second of them and l the
// frames of the last buffer.
AudioInterface interface_from_output() {
    const auto q = static_cast<int64_t>(quarn::audio::pending_frames());
    const auto r = static_cast<int64_t>(quarn::audio::game_rate() / 60);
    const auto l = static_cast<int64_t>(quarn::audio::last_buffer_frames());
    AudioInterface report;
    report.status = q - r > l ? 0xC0000000u : q > r ? 0x40000000u : 0;
    const int64_t rest = std::max<int64_t>(0, q - r);
    report.length = static_cast<uint32_t>(4 * (l < rest ? rest - l : rest));
    return report;
}

} // namespace

std::vector<float> play_into_dump(size_t frames, std::vector<dideve_func_t*> test_functions,
                                  const std::function<void(uint8_t*)>& plant, dideve_func_t* on_console) {
    const fs::path dump = fs::temp_directory_path() / ("velmor-game-audio-" + std::to_string(::getpid()) + ".f32");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("QUARN_AUDIO_DUMP", dump.c_str(), 1);
    // The output scales by the Sound tab's main volume, which the program's
    // start-up registers.
    static const bool sound_tab = (dideveui::config::create_sound_tab(dideveui::config::sound::tab_name), true);
    (void)sound_tab;
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || !quarn::audio::reset(output_rate)) {
        ADD_FAILURE() << "no audio output: " << SDL_GetError();
        return {};
    }
    divederirid::set_audio_callbacks(
        {[](int16_t* samples, size_t count) { quarn::audio::queue_samples(samples, count); },
         [] { return static_cast<size_t>(quarn::audio::get_frames_remaining()); }, quarn::audio::set_frequency});
    velmor_test::Watchdog watchdog({velmor_test::file_growth(dump)});
    bool stalled = false;
    {
        AudioConsole audio(std::move(test_functions));
        plant(audio.rdram());
        audio.set_interface(interface_from_output);
        audio.start();
        audio.run_on_console(on_console);
        // Retraces at about the video rate until the output has enough; the
        // fill keeps the game from running ahead of the device. The output
        // has stalled once the dump stopped growing.
        while (!stalled && (fs::exists(dump) ? fs::file_size(dump) / 8 : 0) < frames) {
            stalled = !watchdog.moving();
            audio.retrace();
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    }
    SDL_Quit();
    std::vector<float> out(fs::exists(dump) ? fs::file_size(dump) / sizeof(float) : 0);
    {
        std::ifstream in(dump, std::ios::binary);
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
    }
    fs::remove(dump);
    if (stalled) {
        ADD_FAILURE() << "the output stalled: " << watchdog.report();
        return {};
    }
    return out;
}

} // namespace game_audio_test
