/*
 * Starts the product settings once before the tests and replaces the shell's services with ones
 * that write into a shared record. Those services and the functions that read the lists take the
 * record's mutex, since statuses can come from other threads. The folder belongs to the process
 * that made it: a second start gets its path through the environment, uses the files in it and
 * leaves it in place.
 */
#include "settings_environment.hpp"

#include <ui/services.hpp>
#include <ui/settings.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/program_config.hpp>
#include <velmor_test/event_log.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace settings_test {

Recorded& recorded() {
    static Recorded record;
    return record;
}

// A second start of the settings (the rules tests' restart) names the
// folder the first one left.
std::filesystem::path folder() {
    // Worked out once and then kept. The process id is in the name, so a child would get another
    // folder if the variable didn't name this one.
    static const std::filesystem::path path =
        std::getenv("VELMOR_SETTINGS_FOLDER") != nullptr
            ? std::filesystem::path(std::getenv("VELMOR_SETTINGS_FOLDER"))
            : std::filesystem::temp_directory_path() / ("velmor-product-settings-" + std::to_string(::getpid()));
    return path;
}

std::vector<std::pair<std::string, float>> take_tall_values() {
    std::lock_guard lock(recorded().mutex);
    return std::exchange(recorded().tall_values, {});
}

bool start_again(const std::filesystem::path& folder, const std::string& filter) {
    const std::string filter_argument = "--gtest_filter=" + filter;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("VELMOR_SETTINGS_FOLDER", folder.c_str(), 1);
        ::execl("/proc/self/exe", "settings", filter_argument.c_str(), "--gtest_also_run_disabled_tests",
                static_cast<char*>(nullptr));
        // Reached only when execl fails. _Exit skips the exit handlers copied from the parent, and
        // 127 makes the parent return false.
        std::_Exit(127);
    }
    int status = 0;
    // The order matters: waitpid with -1 from a failed fork would wait for any child, and status
    // means nothing before waitpid succeeds. A child ended by a signal counts as failed.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Recorded::wait_for_status(const std::string& text) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, velmor_test::patient_timeout,
                            [&] { return std::find(statuses.begin(), statuses.end(), text) != statuses.end(); });
}

std::vector<int> Recorded::take_rows() {
    std::lock_guard lock(mutex);
    return std::exchange(row_requests, {});
}

namespace {

class SettingsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Only the first start clears and fills the folder; a second one has to find it as it was
        // left.
        if (std::getenv("VELMOR_SETTINGS_FOLDER") == nullptr) {
            std::filesystem::remove_all(folder());
            std::filesystem::create_directories(folder());
            plant_rules_files(folder() / "rules");
        }
        ::setenv("QUARN_QUIET_NOTICES", "1", 1);
        ::setenv("APP_FOLDER_PATH", folder().c_str(), 1);
        // Save Logs writes into the Downloads folder of this home.
        ::setenv("HOME", (folder() / "home").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        dideveui::programconfig::set_program_id("VelmorSettingsTest");
        dideve::register_config_path(folder());
        quarn::ProductUiServices services;
        services.post_status = [](const std::string& text) {
            std::lock_guard lock(recorded().mutex);
            recorded().statuses.push_back(text);
            recorded().changed.notify_all();
        };
        services.settings_row = [](int request) {
            std::lock_guard lock(recorded().mutex);
            recorded().row_requests.push_back(request);
        };
        services.tall_set = [](const std::string& name, float value) {
            std::lock_guard lock(recorded().mutex);
            recorded().tall_values.emplace_back(name, value);
        };
        // The services have to be in place before init_config(), so that what it posts is
        // recorded.
        quarn::set_product_ui_services(std::move(services));
        testing::internal::CaptureStderr();
        quarn::init_config();
        recorded().start_log = testing::internal::GetCapturedStderr();
        std::fputs(recorded().start_log.c_str(), stderr);
    }

    void TearDown() override {
        // Waits for a running job before the folder goes, as the job may still be writing there.
        quarn::stop_off_ui_jobs(60000);
        if (std::getenv("VELMOR_SETTINGS_FOLDER") == nullptr)
            std::filesystem::remove_all(folder());
    }
};

// Registered while globals are initialised, before the tests run. GoogleTest owns the object and
// deletes it.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new SettingsEnvironment);

} // namespace
} // namespace settings_test
