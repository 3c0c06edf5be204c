// Small leagues for the standings tests: divisions of any size and completed
// games entered one after the other into the schedule's slots.
#pragma once

#include <season/standings.hpp>

#include <initializer_list>
#include <vector>

namespace season_test {

struct Result {
    int32_t away;
    int32_t home;
    uint8_t away_points;
    uint8_t home_points;
};

struct SmallLeague {
    adv::League league;
    adv::Results results;
};

// Teams are numbered 0 upward across the divisions; each result takes the
// next free game slot of the regular season.
SmallLeague make_league(const std::vector<std::vector<int32_t>>& divisions, const std::vector<int32_t>& conference,
                        const std::vector<Result>& games, uint64_t seed = 0);

// n wins of `winner` over `loser`, `winner` at home.
std::vector<Result> wins(int32_t winner, int32_t loser, int n = 1);
std::vector<Result> join(std::initializer_list<std::vector<Result>> parts);

} // namespace season_test
