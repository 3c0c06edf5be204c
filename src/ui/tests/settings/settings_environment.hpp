// One start of the product settings for the whole test program, in a
// folder of its own, with the shell's services recorded: the settings are
// built once per process, as in the program.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace settings_test {

struct Recorded {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> statuses;
    std::vector<int> row_requests;
    std::vector<std::pair<std::string, float>> tall_values;
    // What the start-up printed.
    std::string start_log;

    // Waits (bounded) until the status has been posted.
    bool wait_for_status(const std::string& text);
    std::vector<int> take_rows();
};

Recorded& recorded();
std::filesystem::path folder();
// Files in the rules folder before the settings start; defined beside the
// rules tests.
void plant_rules_files(const std::filesystem::path& rules);
std::vector<std::pair<std::string, float>> take_tall_values();
// A second start of the settings: this program run again in `folder` with
// only the (disabled) tests of `filter`; true when they all passed.
bool start_again(const std::filesystem::path& folder, const std::string& filter);

} // namespace settings_test
