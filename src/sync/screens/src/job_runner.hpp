// Slow save-sync work runs as a job: at most one at a time, each on a
// detached worker thread, its results handed back under `job_mutex` for the
// driver to collect. Cancel and commit meet in one atomic: whichever of the
// driver's 0 -> 1 and the job's 0 -> 2 wins decides whether the job may
// change anything.
#pragma once

#include <sync/cloud_pairing.hpp>
#include <sync/cloud_pass.hpp>
#include <sync/plan.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quarn::sync_screens {

enum Cancel : int { cancellable = 0, cancel_asked = 1, committed = 2 };

extern std::atomic<bool> job_running;
extern std::atomic<int> job_cancel;
extern std::mutex job_mutex;
extern bool job_done;
extern std::string job_kind;
extern savesync::cloud::Outcome job_outcome;
extern savesync::Plan job_plan;
extern std::string job_text;
extern bool job_flag;
extern std::vector<std::string> job_lines;
extern savesync::cloud::Offer job_offer;

using Job = std::function<void()>;

// UI thread. False when a job runs or the program is quitting.
bool run_job(const std::string& kind, Job job);
// UI thread. Shows `page` with `note` while the job runs; `back` is where
// Cancel returns to.
bool start_job(const std::string& kind, const std::string& note, int back, Job job, int page);
// Worker thread: true means go on, and the job can no longer be cancelled.
bool job_commit();
// Asks a job that has not committed to stop, refuses new jobs and waits up
// to `patience` for the running one to end; false when it did not.
bool stop_jobs(std::chrono::milliseconds patience);

} // namespace quarn::sync_screens
