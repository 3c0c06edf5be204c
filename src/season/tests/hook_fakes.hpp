// What the season hooks reach outside themselves, answered by the tests:
// the run's choices, the team data's CPU skills, the notice, and the game's
// checksum and random routines.
#pragma once

#include <content/season_data.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace season_test {

struct HookWorld {
    bool advanced = false;
    bool league = false;
    std::optional<quarn::SeasonData> season; // the pack's, if any
    std::array<uint32_t, 32> skills{};
    std::vector<std::string> notices;
    // The game's routines: what they were called with, and rand_mod's answers.
    std::vector<uint32_t> checksum_calls; // a0, a1 of each call
    uint32_t checksum = 0;
    std::vector<uint32_t> srand_seeds;
    std::vector<uint32_t> rand_limits;
    std::deque<uint32_t> rand_answers;
};

HookWorld& world();
// A fresh world and no Season flags set.
void reset_world();

} // namespace season_test
