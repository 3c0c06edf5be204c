// The game thread polls and reads players while the UI thread plugs
// controllers, adds profiles and commits players. Under the sanitizers a
// table that moves or a map that rehashes under a reader shows up here.
#include "sdl_fixture.hpp"

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <atomic>
#include <thread>

using namespace dideveinput;
using input_test::SdlTest;

namespace {

class ConcurrencyTest : public SdlTest {};

} // namespace

TEST_F(ConcurrencyTest, PollingWhileTheUiThreadChangesTables) {
    players::set_single_player_mode(false);
    profiles::initialize_input_bindings();
    std::atomic<bool> done{false};
    std::thread game([&] {
        uint16_t buttons = 0;
        float x = 0.0f;
        float y = 0.0f;
        while (!done.load()) {
            poll_inputs();
            for (int player = 0; player < 4; ++player) {
                profiles::get_n64_input(player, &buttons, &x, &y);
                get_gyro_deltas(player, &x, &y);
            }
        }
    });
    for (int round = 0; round < 300; ++round) {
        const int profile = profiles::add_input_profile(std::string("p").append(std::to_string(round)), "P",
                                                        InputDevice::Keyboard, false);
        profiles::reset_profile_bindings(profile, InputDevice::Keyboard);
        profiles::set_input_profile_for_player(round % 4, profile, InputDevice::Keyboard);
        for (SDL_JoystickID id = 0; id < 8; ++id) {
            add_rotation_deltas(round * 8 + id, 1.0f, 1.0f);
        }
        for (SDL_JoystickID id = 0; id < 8; ++id) {
            remove_controller_state(round * 8 + id);
        }
        playerassignment::start();
        playerassignment::add_keyboard_player();
        playerassignment::commit_player_assignment();
    }
    done = true;
    game.join();
    EXPECT_EQ(profiles::get_input_profile_count(), 2 + 300 + 1);
}
