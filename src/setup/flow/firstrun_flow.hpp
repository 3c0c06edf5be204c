// How a run moves: the plan of steps still to show, the step after the
// current one, Back through the history, and the frame and answering
// buttons every step's screen is built from.
#pragma once

#include "firstrun_state.hpp"

#include <functional>
#include <string>
#include <vector>

namespace quarn::firstrun {

// Whether setup is needed now; logs the reason when it changed.
bool decide();
// 0 do not ask about Cloud Sync, 1 ask in the first run, 2 ask a welcomed
// user after an update.
int32_t cloud_moment();
enum CloudAnswer : int32_t { cloud_yes = 0, cloud_not_now = 1, cloud_never = 2 };
void cloud_answer(int32_t answer);
// The record's version set to this program's and saved.
void cloud_record_current_version();

// The step that stands for the current one's group in the plan.
int32_t representative(int32_t step);
std::vector<int32_t> plan();
// The plan of either build: the phone build has no where-to-play step.
enum class Build { desktop, phone };
std::vector<int32_t> plan_for(Build build);
// On to the next step of the plan, or the run's end.
void next();
// Straight to a step, keeping the one left on the Back stack.
void go_to(int32_t step);
// Ends the run with this target's name.
void finish_with(const std::string& target);
void set_dirty();
// Back to a fresh run's defaults.
void reset_state();
bool desktop_build();
inline constexpr Build this_build = Build::desktop;

firstrun_ui::Screen base(const std::string& title, const std::string& body);
// A main button whose press logs the answer first.
firstrun_ui::Action act(const std::string& label, const std::string& id, std::function<void()> handler);

} // namespace quarn::firstrun
