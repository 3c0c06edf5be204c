// The neighbours the crews reach, answered by the tests: the game's
// portrait, the team list, the active pack and the
// all-star switch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crew_test {

// The portrait's first pixel is red 7 for every player.
inline constexpr uint8_t portrait_red = 7;

extern std::vector<std::string> franchises;
extern std::string pack_id;
extern bool probowl_sides[2];

// What the uniform sets were told each all-star player wears; the fake
// set is team * 100 + mode * 10 + 1 for dark.
struct MixedPlan {
    int side, slot, team, set;
    bool operator==(const MixedPlan&) const = default;
};
extern std::vector<MixedPlan> mixed_plans;

// The uniform picker: whether it is on, the choices each team slot offers
// (the game's, then two), and the picks it was told at a season kickoff.
extern bool picker_on;
struct SeasonPick {
    int side, slot, choice;
    bool operator==(const SeasonPick&) const = default;
};
extern std::vector<SeasonPick> season_picks;

} // namespace crew_test
