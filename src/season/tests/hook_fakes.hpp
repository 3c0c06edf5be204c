// What the season hooks reach outside themselves, answered by the tests:
// the run's choices, the team data's CPU skills, the notice, and the game's
// checksum and random routines.
#pragma once

#include <content/season_data.hpp>
#include <resumable/site_stack.hpp>

#include <divederirid/context.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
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
    // The week driver's game routines: each call by name, the season-game
    // routine's work, the call-site stack and the play call's row.
    std::vector<std::string> calls;
    std::function<void(uint8_t*, dideve_context*)> season_game;
    std::vector<std::string> franchises;
    SiteStack stack{};
    uint32_t play_site = 77;
    int32_t option_word = 0;
    // The pak's side of the season slots: its calls and the seasons its
    // image and kept copies name.
    std::string pack_id;
    std::vector<std::string> pak_calls;
    std::set<std::pair<uint64_t, uint32_t>> kept_refs;
    // The Teams tab's tiebreaker choice for the classic Season.
    bool ostrel_tiebreaks = false;
};

HookWorld& world();
// A fresh world and no Season flags set.
void reset_world();

} // namespace season_test
