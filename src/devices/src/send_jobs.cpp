#include "send_jobs.hpp"

#include <detached_thread/start_detached.hpp>
#include <quarn/device_sending.hpp>

#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

std::atomic<int> state{send_idle};
std::atomic<bool> busy{false};
std::mutex message_lock;
std::string message;
std::string problem;
// Written by the worker before it stores the final state, read by the
// screens only after they saw that state.
fs::path folder;
DeviceSendSetup setup;

// A reader that sees the final state also sees busy cleared, so the
// problem code is already readable then.
void job_thread(std::unique_ptr<SendJob> job) {
    int result = send_failed;
    try {
        result = (*job)() ? send_finished : send_failed;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[send] %s\n", error.what());
        set_message(std::string("Sending stopped: ") + error.what());
    }
    busy = false;
    state = result;
}

} // namespace

void install_device_send_setup(DeviceSendSetup new_setup) { setup = std::move(new_setup); }

const DeviceSendSetup& device_send_setup() { return setup; }

void start_job(SendJob job) {
    if (busy.exchange(true)) {
        set_message("Already sending to a device");
        return;
    }
    state = send_running;
    {
        const std::lock_guard guard(message_lock);
        message.clear();
    }
    // A worker that cannot start leaves nothing running: the next start
    // must not be refused as if one were.
    try {
        detached_thread::start_detached(
            [owned = std::make_unique<SendJob>(std::move(job))]() mutable { job_thread(std::move(owned)); });
    } catch (...) {
        busy = false;
        state = send_failed;
        throw;
    }
}

void set_message(const std::string& text) {
    {
        const std::lock_guard guard(message_lock);
        message = text;
    }
    if (setup.post_status) {
        setup.post_status(text);
    }
}

void set_problem(const std::string& code) {
    const std::lock_guard guard(message_lock);
    problem = code;
}

void set_folder(const fs::path& path) { folder = path; }

} // namespace quarn::devices

int quarn::device_send_state() { return devices::state; }

std::string quarn::device_send_message() {
    const std::lock_guard guard(devices::message_lock);
    return devices::message;
}

std::string quarn::device_send_problem() {
    const std::lock_guard guard(devices::message_lock);
    return devices::busy ? std::string() : devices::problem;
}

std::filesystem::path quarn::device_send_folder() { return devices::folder; }
