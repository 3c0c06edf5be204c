/*
 * Runs one job at a time on its own thread and hands its results back. run_job claims
 * `job_running`, resets the cancel flag and starts the worker, which turns an exception into a
 * failed outcome. finish then publishes the results and marks the screen dirty, so that the driver
 * collects and redraws. stop_jobs closes the runner for good.
 */
#include "job_runner.hpp"
#include "screens_state.hpp"

#include <detached_thread/start_detached.hpp>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <system_error>

namespace quarn::sync_screens {

std::atomic<bool> job_running{false};
std::atomic<int> job_cancel{cancellable};
std::mutex job_mutex;
// True from a worker's end until the driver collects; this and the result fields below are guarded
// by `job_mutex`.
bool job_done = false;
std::string job_kind;
savesync::cloud::Outcome job_outcome;
savesync::Plan job_plan;
std::string job_text;
bool job_flag = false;
std::vector<std::string> job_lines;
savesync::cloud::Offer job_offer;

namespace {

constexpr const char* went_wrong = "Something went wrong. Try again.";

std::atomic<bool> quitting{false};
// Signalled under `job_mutex` when a worker has handed over its results.
std::condition_variable job_ended;

// The caller holds `job_mutex`. The whole outcome is replaced, so that nothing half-filled by the
// job remains.
void fail_outcome() {
    job_outcome = savesync::cloud::Outcome{};
    job_outcome.result = savesync::cloud::Result::failed;
    job_outcome.message = went_wrong;
}

void finish() {
    {
        // The flag changes under the lock, so that stop_jobs can't miss the signal between its
        // test and its sleep.
        std::lock_guard lock(job_mutex);
        job_done = true;
        job_running.store(false, std::memory_order_release);
        job_ended.notify_all();
    }
    dirty.store(true, std::memory_order_release);
}

void worker(Job job) {
    try {
        job();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[cloud] stopped: %s\n", error.what());
        std::lock_guard lock(job_mutex);
        fail_outcome();
    } catch (...) {
        std::fprintf(stderr, "[cloud] stopped: %s\n", "unknown exception");
        std::lock_guard lock(job_mutex);
        fail_outcome();
    }
    // Destroys the job and what it captured before anyone is told that it ended.
    job = nullptr;
    finish();
}

} // namespace

bool run_job(const std::string& kind, Job job) {
    // The exchange tests and claims in one step, so two callers can't both start a job.
    if (job_running.exchange(true))
        return false;
    job_cancel.store(cancellable);
    // Checked after the cancel flag is set, so that a quit that begins now
    // either sees this job to cancel or is seen here.
    if (quitting.load()) {
        job_running.store(false);
        return false;
    }
    {
        std::lock_guard lock(job_mutex);
        job_done = false;
        job_kind = kind;
    }
    try {
        detached_thread::start_detached([job = std::move(job)]() mutable { worker(std::move(job)); });
    } catch (const std::system_error& error) {
        // Without its thread the job ends at once as a failure, and the
        // next one may start.
        std::fprintf(stderr, "[sync] %s: no thread for the job (%s)\n", kind.c_str(), error.what());
        {
            std::lock_guard lock(job_mutex);
            fail_outcome();
        }
        finish();
    }
    return true;
}

bool start_job(const std::string& kind, const std::string& note, int back, Job job, int page) {
    if (job_running.load(std::memory_order_acquire)) {
        post_status("Cloud Sync is busy: try again in a moment");
        return false;
    }
    if (!run_job(kind, std::move(job)))
        return false;
    // Set only once the job is accepted. Results are collected on this same thread, so even a job
    // that ends at once finds its page in place.
    st.page = page;
    st.note = note;
    st.back = back;
    return true;
}

bool job_commit() {
    int expected = cancellable;
    if (job_cancel.compare_exchange_strong(expected, committed, std::memory_order_acq_rel)) {
        dirty.store(true, std::memory_order_release);
        return true;
    }
    // A failed exchange leaves the real value in `expected`: a second commit gets true, a
    // cancelled job false.
    return expected == committed;
}

bool stop_jobs(std::chrono::milliseconds patience) {
    quitting.store(true);
    int expected = cancellable;
    job_cancel.compare_exchange_strong(expected, cancel_asked);
    std::unique_lock lock(job_mutex);
    // Returns true at once when no job is running.
    return job_ended.wait_for(lock, patience, [] { return !job_running.load(std::memory_order_acquire); });
}

} // namespace quarn::sync_screens
