// Incoming saves that differ from this device's in a way no rule settles
// are asked about one folder at a time; then the import is reviewed.
#pragma once

#include <sync/cloud_pass.hpp>
#include <sync/plan.hpp>

#include <cstdint>
#include <vector>

namespace quarn::sync_screens {

// A plan from a saves file or from over Wi-Fi asks about the folders no
// rule settles; Cloud Sync's comes with its own order of questions, and
// `pushing` when they came up before an upload.
void take_plan(savesync::Plan plan, int mode, std::vector<uint64_t> order = {}, bool pushing = false);
// A Cloud Sync pass that ended in questions.
void show_questions(const savesync::cloud::Outcome& outcome);
void next_question(uint64_t index);
bool any_taken(const savesync::Plan& plan);
// Action codes 6 and 7.
void answer(bool use_theirs);

} // namespace quarn::sync_screens
