// The Advanced season's league, built from the content pack's season each
// time the front-end overlay loads, and the season's state in console RAM
// as the week driver and the season screens read it.
#pragma once

#include <season/standings.hpp>

#include <cstdint>
#include <vector>

namespace quarn {

struct AdvancedLeague {
    adv::League league;
    bool ok = false; // built for the loaded front-end overlay
};

AdvancedLeague& advanced_league();

// The results table of the Season record, read afresh.
adv::Results read_results(uint8_t* rdram);
// Seed 1 first, conference 0 then 1; valid when every byte names a team.
adv::Seeds read_seeds(uint8_t* rdram, bool& valid);
// The games of a week: the schedule's for weeks 0-17, the bracket's after.
std::vector<adv::Game> games_of(uint8_t* rdram, int week, const adv::Results& results);

} // namespace quarn
