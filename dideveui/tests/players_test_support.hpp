// Multiplayer set-ups for the page tests: the input mapping switched out of
// single-player mode for one test, with keyboard players committed as the
// assignment modal's Confirm commits them, and everything put back after.
#pragma once

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <cstddef>

namespace dideveui_test {

// Commits an assignment of `keyboards` keyboard players.
inline void commit_keyboard_players(size_t keyboards) {
    namespace assignment = dideveinput::playerassignment;
    assignment::start();
    for (size_t i = 0; i < keyboards; ++i)
        assignment::add_keyboard_player();
    assignment::commit_player_assignment();
}

class MultiplayerScope {
public:
    explicit MultiplayerScope(size_t max_players, size_t min_players = 1) {
        dideveinput::profiles::initialize_input_bindings();
        dideveinput::players::set_single_player_mode(false);
        dideveinput::players::set_player_count_range(min_players, max_players);
    }
    ~MultiplayerScope() {
        namespace profiles = dideveinput::profiles;
        commit_keyboard_players(0);
        // Player 1 plays with the single-player profiles again.
        profiles::set_input_profile_for_player(0, profiles::get_sp_controller_profile_index(),
                                               dideveinput::InputDevice::Controller);
        profiles::set_input_profile_for_player(0, profiles::get_sp_keyboard_profile_index(),
                                               dideveinput::InputDevice::Keyboard);
        dideveinput::players::set_player_count_range(1, 4);
        dideveinput::players::set_single_player_mode(true);
    }
    MultiplayerScope(const MultiplayerScope&) = delete;
    MultiplayerScope& operator=(const MultiplayerScope&) = delete;
};

} // namespace dideveui_test
