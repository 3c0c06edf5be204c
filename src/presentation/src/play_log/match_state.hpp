// The match state the game keeps in console RAM, read at once, and the
// texts the play log and the live state build from it.
#pragma once

#include <cstdint>
#include <string>

namespace quarn::play_log {

struct MatchState {
    std::string names[2]; // at most 4 characters each
    int32_t phase = 0;    // 2 while a match is played
    int32_t period = 0;   // 0-3 the quarters, 4-6 overtime
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t slots[2] = {};
    int32_t scores[2] = {};
    int32_t offense = 0; // side in possession
    int32_t line = 0;    // 0-100 from the offense's own goal line
    int32_t previous_line = 0;
    int32_t down = 0;
    int32_t first_down = 0; // 100 or more: goal to go
    int32_t kind = 0;       // of the next play: 1 kickoff, 4 extra-point try
    uint32_t flags = 0;
    int32_t end = 0; // how the play ended

    int32_t clock_seconds() const { return minutes * 60 + seconds; }
};

inline constexpr int32_t match_phase = 2;

MatchState read_match(uint8_t* rdram);
// "Q1" to "OT3"; "Q1" for any other period.
const char* period_name(int32_t period);
// "1st" to "4th"; "?" for any other down.
const char* down_name(int32_t down);
// The next snap: "extra point", "kickoff" or the down and distance with
// the spot, such as "2nd & 7 at own 35".
std::string next_snap(const MatchState& state);

} // namespace quarn::play_log
