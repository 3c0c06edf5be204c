// The live match for the two-screen panel, read once per UI tick. The game
// thread may write the words meanwhile: a torn read shows for one tick.
#include <presentation/play_log.hpp>

#include "match_state.hpp"

#include <cstdio>
#include <cstring>

using namespace quarn::play_log;

namespace {

template <size_t N>
void copy_text(char (&to)[N], const std::string& text) {
    std::snprintf(to, N, "%s", text.c_str());
}

} // namespace

extern "C" void quarn_ds_read_state(uint8_t* rdram, quarn::ds::LiveState* live) {
    live->valid = 0;
    if (rdram == nullptr) {
        return;
    }
    const MatchState state = read_match(rdram);
    if (state.phase != match_phase) {
        return;
    }
    copy_text(live->team_a, state.names[0]);
    copy_text(live->team_b, state.names[1]);
    live->score_a = state.scores[0];
    live->score_b = state.scores[1];
    live->quarter = state.period;
    live->clock = state.clock_seconds();
    live->offense = state.offense;
    std::snprintf(live->clock_text, sizeof(live->clock_text), "%s %d:%02d", period_name(state.period), state.minutes,
                  state.seconds);
    copy_text(live->situation, next_snap(state));
    live->ball = state.line;
    live->first_down = state.first_down;
    live->play_kind = state.kind;
    live->valid = 1;
}
