/*
 * Periodic upkeep for the rosters: each call may start a new check and shows at most one waiting
 * message. It relies on being called repeatedly, since the rest of the queue waits for later
 * calls.
 */
#include "roster_check.hpp"
#include "roster_state.hpp"

#include <content/rosters.hpp>
#include <content/services.hpp>

#include <divederirid/game_status.hpp>

#include <chrono>

namespace quarn {
namespace {

constexpr int64_t check_period_ms = 3 * 60 * 60 * 1000;
constexpr int64_t message_gap_ms = 3500;

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Messages wait in the launcher until the game runs, then show one at a time
// at least 3.5 s apart.
void rosters_update() {
    const int64_t last = last_roster_check();
    // A last check of 0 starts nothing here; this only repeats a check that has a recorded time.
    if (last != 0 && now_ms() - last > check_period_ms)
        start_roster_check();

    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    if (state.pending_messages.empty() || !divederirid::is_game_started())
        return;
    const auto now = std::chrono::steady_clock::now();
    // The steady clock keeps the gap right when the system time is changed.
    if (state.last_message_shown && now - *state.last_message_shown <= std::chrono::milliseconds(message_gap_ms))
        return;
    content_services().post_status(state.pending_messages.front());
    state.pending_messages.pop_front();
    state.last_message_shown = now;
}

} // namespace quarn
