// The status line as the save-state tests see it: every posted text, in
// order, with a wait for a text that a writer thread posts later.
#pragma once

#include <saves/services.hpp>
#include <velmor_test/waits.hpp>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace saves_test {

class StatusLog {
public:
    void post(const std::string& text, bool held);
    void release();
    void withdraw();
    std::vector<std::string> texts();
    std::string last();
    void clear();
    // Whether `text` was posted (now or within the time).
    bool wait_for(const std::string& text, std::chrono::milliseconds timeout = velmor_test::patient_timeout);
    int holds();
    int releases();
    int withdrawals();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    int holds_ = 0;
    int releases_ = 0;
    int withdrawals_ = 0;
};

StatusLog& status_log();

// Services whose status line is the log above and whose app folder is
// `app_folder`; the other entries are inert unless the test sets them.
quarn::SaveStateServices recording_services(const std::filesystem::path& app_folder);
// The app folder that recording_services installed last.
const std::filesystem::path& recorded_app_folder();

} // namespace saves_test
