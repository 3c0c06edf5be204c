// The quit prompt opens on the UI thread while the match runs on: it shows
// the match's clock, period and score as the scoreboard shows them at that
// moment, which the game thread describes from console RAM at every tick
// (the last play's snapshot holds the clock of the play's start).
#include <saves/describe.hpp>
#include <saves/requests.hpp>

#include <mutex>
#include <span>
#include <string>

namespace quarn::savestate {
namespace {

struct LiveScoreline {
    std::mutex line_mutex;
    std::string line;
};

LiveScoreline& live() {
    static LiveScoreline state;
    return state;
}

} // namespace

void store_scoreline(uint8_t* rdram) {
    std::string line = in_game ? describe_game(std::span<const uint8_t>(rdram, snapshot_ram_size)) : std::string();
    LiveScoreline& state = live();
    std::lock_guard lock(state.line_mutex);
    state.line = std::move(line);
}

std::string live_scoreline() {
    LiveScoreline& state = live();
    std::lock_guard lock(state.line_mutex);
    return state.line;
}

} // namespace quarn::savestate
