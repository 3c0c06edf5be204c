// One SDL for a whole test program, as in a run: the ports, latches, event
// watches and phone slots live for the process. It also gives the input
// mapping its default bindings and the program a folder for its files.
#pragma once

#include <dideve/config_path.hpp>
#include <dideveinput/profiles.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace input_test {

class SdlEnvironment : public testing::Environment {
public:
    // A null video driver keeps the display's own (the tests with windows).
    SdlEnvironment(const char* video_driver, uint32_t subsystems)
        : video_driver_(video_driver), subsystems_(subsystems) {}

    void SetUp() override {
        if (video_driver_ != nullptr)
            ::setenv("SDL_VIDEODRIVER", video_driver_, 1);
        ASSERT_EQ(SDL_Init(subsystems_ | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0)
            << SDL_GetError();
        using namespace dideveinput;
        profiles::initialize_input_bindings();
        profiles::reset_profile_bindings(profiles::get_sp_controller_profile_index(), InputDevice::Controller);
        profiles::reset_profile_bindings(profiles::get_sp_keyboard_profile_index(), InputDevice::Keyboard);
        folder_ = std::filesystem::temp_directory_path() / ("velmor-input-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        dideve::register_config_path(folder_);
    }
    void TearDown() override {
        SDL_Quit();
        std::filesystem::remove_all(folder_);
    }

private:
    const char* video_driver_;
    uint32_t subsystems_;
    std::filesystem::path folder_;
};

} // namespace input_test
