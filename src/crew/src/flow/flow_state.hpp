// The hand-shake between the game thread, the UI thread and the headshot
// workers while crews are picked. One set for the run.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace quarn::crew {

using Clock = std::chrono::steady_clock;

// The crew page request's state: 0 idle, 1 requested, 2 page open, 3 done
// ("Go Play"), 4 backed out.
namespace wait {
inline constexpr int idle = 0;
inline constexpr int requested = 1;
inline constexpr int open = 2;
inline constexpr int done = 3;
inline constexpr int backed_out = 4;
} // namespace wait
extern std::atomic<int> wait_state;
// Written before the store to `wait_state` that publishes them.
extern Clock::time_point requested_at;
extern Clock::time_point cancelled_at;
// The page was opened by the Season pre-game screen.
extern std::atomic<bool> pregame;
// The all-star banner should be up, from the end of the page to kickoff.
extern std::atomic<bool> vs_wanted;
// Teams the team-select cursor rested on, waiting for their headshots.
extern std::vector<std::string> hover_teams;
extern std::mutex hover_mutex;

// Set when a crew page ends done; the all-star names are written into the
// team records only while it is set, and kickoff clears it.
extern std::atomic<bool> names_pending;
// False while a play runs: background headshot downloads wait meanwhile.
extern std::atomic<bool> preload_go;
// Counts the UI ticks in which the crew page or the banner did work; an
// image queued at tick t shows from tick t + 1. UI thread only.
extern int ui_tick;
// The Start button was down on the previous UI tick. UI thread only.
extern bool start_was_down;

} // namespace quarn::crew
