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

// A play test as the match overlay's test routine finds it: its three
// words, the logical players' ports, the human sides word and the custom
// mapping halfword.
struct TestDrive {
    uint32_t a0, a1, a2;
    std::vector<uint32_t> ports;
    uint32_t humans;
    uint32_t mapping;
    bool operator==(const TestDrive&) const = default;
};
std::vector<TestDrive>& test_drives();
// The play the match overlay's play choice leaves chosen.
uint32_t& chosen_play();
std::vector<std::string>& match_calls();

} // namespace selection_test
