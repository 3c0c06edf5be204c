// One start of the product settings for the whole test program, in a
// folder of its own, with the shell's services recorded: the settings are
// built once per process, as in the program.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace settings_test {

struct Recorded {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> statuses;
    std::vector<int> row_requests;

    // Waits (bounded) until the status has been posted.
    bool wait_for_status(const std::string& text);
    std::vector<int> take_rows();
};

Recorded& recorded();
std::filesystem::path folder();

} // namespace settings_test
