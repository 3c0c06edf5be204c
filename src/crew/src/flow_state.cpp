/*
 * Starts the run with no names pending and headshot preloading allowed.
 */
#include "flow_state.hpp"

namespace quarn::crew {

std::atomic<bool> names_pending{false};
std::atomic<bool> preload_go{true};
int ui_tick = 0;

} // namespace quarn::crew
