// The process-wide players record shared by the players table and the
// assignment flow.
#pragma once

#include <dideveinput/players.hpp>

#include <array>
#include <atomic>

namespace dideveinput {

struct PlayerState {
    std::atomic<bool> single_player_mode{false};
    bool assignment_active = false;
    size_t min_players = 1;
    size_t max_players = 4;
    // Replaced under the controllers lock; the game thread reads it there.
    std::array<Player, max_player_slots> players{};
    std::atomic<size_t> player_count{0};
    std::array<Player, max_player_slots> pending_players{};
    size_t pending_player_count = 0;
    bool close_modal_pending = false;
};

PlayerState& player_state();
std::chrono::nanoseconds player_clock_now();

} // namespace dideveinput
