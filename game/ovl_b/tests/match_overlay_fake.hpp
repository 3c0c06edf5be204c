// The match overlay's routines that the front end's way into a match
// reaches, until the match's own code lands: each call is noted with what
// the match would find of the team copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace selection_test {

struct MatchEntry {
    int32_t left_team;
    int32_t right_team;
    uint32_t left_players; // the copies' player table words
    uint32_t right_players;
    uint32_t clash;
};

std::vector<MatchEntry>& match_entries();
std::vector<std::string>& match_calls();

} // namespace selection_test
