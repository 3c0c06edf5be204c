/*
 * Records status calls under one mutex and hands the tests copies, so that a test can read while a
 * writer thread posts. recording_services wires a set of services to the one shared log and to one
 * shared app folder; clear() starts the next test from nothing.
 */
#include "status_log.hpp"

#include <algorithm>

namespace saves_test {

void StatusLog::post(const std::string& text, bool held) {
    std::lock_guard lock(mutex_);
    texts_.push_back(text);
    holds_ += held ? 1 : 0;
    changed_.notify_all();
}

void StatusLog::release() {
    std::lock_guard lock(mutex_);
    ++releases_;
}

void StatusLog::withdraw() {
    std::lock_guard lock(mutex_);
    ++withdrawals_;
}

std::vector<std::string> StatusLog::texts() {
    std::lock_guard lock(mutex_);
    return texts_;
}

std::string StatusLog::last() {
    std::lock_guard lock(mutex_);
    return texts_.empty() ? std::string() : texts_.back();
}

void StatusLog::clear() {
    std::lock_guard lock(mutex_);
    texts_.clear();
    holds_ = 0;
    releases_ = 0;
    withdrawals_ = 0;
}

// Searches everything posted since the last clear(), so a text already there returns at once, and
// an earlier post of the same text satisfies a later wait.
bool StatusLog::wait_for(const std::string& text, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout,
                             [&] { return std::find(texts_.begin(), texts_.end(), text) != texts_.end(); });
}

int StatusLog::holds() {
    std::lock_guard lock(mutex_);
    return holds_;
}

int StatusLog::releases() {
    std::lock_guard lock(mutex_);
    return releases_;
}

int StatusLog::withdrawals() {
    std::lock_guard lock(mutex_);
    return withdrawals_;
}

StatusLog& status_log() {
    // Never deleted, so a thread that still posts while statics are destroyed finds it alive.
    static StatusLog* log = new StatusLog;
    return *log;
}

namespace {

std::filesystem::path& app_folder_path() {
    static std::filesystem::path* path = new std::filesystem::path;
    return *path;
}

} // namespace

quarn::SaveStateServices recording_services(const std::filesystem::path& app_folder) {
    app_folder_path() = app_folder;
    quarn::SaveStateServices services;
    services.post_status = [](const std::string& text) { status_log().post(text, false); };
    services.post_status_held = [](const std::string& text) { status_log().post(text, true); };
    services.release_status = [] { status_log().release(); };
    services.withdraw_status = [] { status_log().withdraw(); };
    // Reads the path at call time: services handed out earlier follow a later recording_services
    // too.
    services.app_folder = [] { return app_folder_path(); };
    return services;
}

const std::filesystem::path& recorded_app_folder() { return app_folder_path(); }

} // namespace saves_test
