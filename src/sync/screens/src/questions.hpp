// Incoming saves that differ from this device's in a way no rule settles
// are asked about one folder at a time; then the import is reviewed.
#pragma once

#include <sync/plan.hpp>

#include <cstdint>

namespace quarn::sync_screens {

// A plan from a saves file or from over Wi-Fi.
void take_plan(savesync::Plan plan, int mode);
void next_question(uint64_t index);
bool any_taken(const savesync::Plan& plan);
// Action codes 6 and 7.
void answer(bool use_theirs);

} // namespace quarn::sync_screens
