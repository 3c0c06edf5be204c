// Recording fakes of the routines the players' control calls that other
// parts of the match build: each notes its call in match_test::fakes().calls.
#pragma once

#include <cstdint>

namespace match_test {

struct ControlFakes {
    // The search's answer: the better placed team-mate, or -1.
    uint32_t better_teammate = 0xFFFFFFFF;
    // The pre-snap play change: 0 when the play was changed.
    uint32_t play_change = 1;
    // The product's receiver of a human's pass: the game's pick unless set.
    int32_t pass_target = -2;
    // The switch to the team-mate nearest the ball: 1 when it switched.
    uint32_t switched = 0;
};

ControlFakes& control_fakes();
void reset_control_fakes();

} // namespace match_test
