/*
 * Defines the hand-shake's variables with their starting values: no request, no banner wanted, and
 * background headshots free to load.
 */
#include "flow_state.hpp"

namespace quarn::crew {

std::atomic<bool> names_pending{false};
std::atomic<bool> preload_go{true};
int ui_tick = 0;
bool start_was_down = false;
std::atomic<int> wait_state{wait::idle};
Clock::time_point requested_at;
Clock::time_point cancelled_at;
std::atomic<bool> pregame{false};
std::atomic<bool> vs_wanted{false};
std::vector<std::string> hover_teams;
std::mutex hover_mutex;

} // namespace quarn::crew
