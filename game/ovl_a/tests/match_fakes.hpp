// Recording fakes of the match's routines that other parts of the match
// build, and of the product's match hooks. Every test resets them; a test
// changes a behaviour through the fields below.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace match_test {

struct MatchFakes {
    // The routines called and the processes started, in order.
    std::vector<std::string> calls;
    // The end-tied-game house rule: its answer and the periods it was asked.
    int32_t end_tied_game = 0;
    std::vector<int32_t> tie_questions;
    uint32_t checkpoint_saves = 0;
    uint32_t checkpoint_restores = 0;
    uint32_t checkpoint_clears = 0;
    // The play-ended hooks, in their order.
    std::vector<std::string> hooks;
    // The smarter conversion choice: -1 the setting off, else its answer.
    int32_t smart_conversion = -1;
    // The checkpoint's clock: the ticks it was asked, the running count it
    // saw in s0 each time, and a restored clock it puts back once.
    std::vector<uint32_t> clock_counts;
    std::optional<uint32_t> restored_clock;
    // The house rules: the play clock's seconds (-1 the game's own), and
    // the extra point's miss with the times it was asked.
    int32_t play_clock_seconds = -1;
    std::vector<int32_t> play_clock_defaults;
    int32_t pat_missed = 0;
    uint32_t pat_miss_questions = 0;
    uint32_t tournaments_recorded = 0;
};

MatchFakes& fakes();
void reset_fakes();
// How often a routine or process was noted.
size_t count(const std::string& call);

} // namespace match_test
