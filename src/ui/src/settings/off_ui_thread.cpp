#include <ui/settings.hpp>

#include <detached_thread/start_detached.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>

namespace quarn {
namespace {

// The job's thread is detached, so the end of the program waits for it
// here instead of joining it: a job still writing a zip when the process
// ends would leave half a file.
struct JobState {
    std::mutex mutex;
    std::condition_variable idle;
    bool busy = false;
    bool stopped = false;
};

JobState& jobs() {
    // Never destroyed: a detached job may still report to it while the
    // process ends.
    static JobState* state = new JobState;
    return *state;
}

void run(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[settings] a background job failed: %s\n", error.what());
    }
    JobState& state = jobs();
    std::lock_guard lock(state.mutex);
    state.busy = false;
    state.idle.notify_all();
}

} // namespace

void off_ui_thread(std::function<void()> job) {
    JobState& state = jobs();
    {
        std::lock_guard lock(state.mutex);
        if (state.busy || state.stopped)
            return;
        state.busy = true;
    }
    detached_thread::start_detached([job = std::move(job)] { run(job); });
}

bool stop_off_ui_jobs(int milliseconds) {
    JobState& state = jobs();
    std::unique_lock lock(state.mutex);
    state.stopped = true;
    return state.idle.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return !state.busy; });
}

} // namespace quarn
