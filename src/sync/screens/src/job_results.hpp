// What the user sees of a finished job, and the quiet Cloud Sync schedule
// that pushes after the game saved and looks at the cloud now and then.
#pragma once

#include <sync/cloud_pairing.hpp>
#include <sync/cloud_pass.hpp>
#include <sync/plan.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace quarn::sync_screens {

struct JobResult {
    std::string kind;
    savesync::cloud::Outcome outcome;
    savesync::Plan plan;
    std::string text;
    bool flag = false;
    std::vector<std::string> lines;
    savesync::cloud::Offer offer;
};

void job_finished(JobResult result);
// One step of the schedule, at `now` of the steady clock.
void cloud_background(std::chrono::steady_clock::time_point now);
// The schedule's clock: the steady clock, or one the tests move.
extern std::chrono::steady_clock::time_point (*schedule_clock)();

} // namespace quarn::sync_screens
