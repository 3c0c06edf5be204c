// The Advanced week driver's progress through the week in flight, which
// every save state carries so that a state taken during a game resumes
// into it.
#pragma once

#include <cstdint>

namespace quarn {

struct AdvLive {
    int32_t week = -1;
    int32_t game = -1; // the game being played, -1 between games
    int32_t option_value = 0;
    int32_t param = 0;
};

AdvLive* adv_live_record();

} // namespace quarn
