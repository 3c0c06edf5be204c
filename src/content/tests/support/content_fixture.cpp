/*
 * Gives a content test its own folders under the temporary directory, its own environment
 * variables and a content library with empty services and caches. The constructor sets this up and
 * the destructor takes it down in a fixed order, starting with a wait for background work. The
 * free functions write, read and list files in those folders and poll until a condition holds.
 */
#include "content_fixture.hpp"

#include "pak_update.hpp"
#include "roster_check.hpp"
#include "roster_state.hpp"

#include <content/content_dirs.hpp>
#include <content/season_server.hpp>
#include <content/services.hpp>

#include <dideve/config_path.hpp>

#include <https_test_server.hpp>

#include <velmor_test/event_log.hpp>

#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace content_test {

ContentTest::ContentTest()
    : root_(fs::temp_directory_path() / ("velmor-content-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name())),
      app_(root_ / "app"), resources_(root_ / "resources") {
    // The process id and test name keep parallel runs apart, but a process id can come round
    // again, so leftovers under the same name are removed first.
    fs::remove_all(root_);
    fs::create_directories(app_);
    fs::create_directories(resources_);
    dideve::register_config_path(app_);
    set_variable("QUARN_RESOURCES", resources_.string());
    for (const char* name : {"QUARN_PAK_SERVER", "QUARN_PAK_INSTALL", "QUARN_PAK_DOWNLOAD", "QUARN_ROSTER_SOURCE",
                             "QUARN_ROSTER_TOKEN", "QUARN_ROSTER_REPO"})
        set_variable(name, std::nullopt);
    set_variable("SSL_CERT_FILE", velmor_test::HttpsTestServer::certificate_file());
    quarn::set_content_services({});
    forget_cached_files();
}

ContentTest::~ContentTest() {
    // Must come first: a check or download still running could use the services, variables and
    // folders that the next lines take away.
    EXPECT_TRUE(wait_for_background_work()) << "a roster check or a download outlived its test";
    quarn::set_content_services({});
    forget_cached_files();
    variables_.clear();
    fs::remove_all(root_);
}

void ContentTest::set_variable(const char* name, const std::optional<std::string>& value) {
    // The override lives in the vector until the destructor clears it, so the value holds for the
    // whole test.
    variables_.push_back(std::make_unique<lantern_test::EnvironmentOverride>(name, value ? value->c_str() : nullptr));
}

void ContentTest::forget_cached_files() {
    quarn::content_dirs_refresh();
    quarn::RosterState& state = quarn::roster_state();
    // The fields are cleared under one lock, so no other holder of the mutex sees them half reset.
    std::lock_guard lock(state.mutex);
    ++state.generation;
    state.week_keys.clear();
    state.pending_messages.clear();
    state.last_message_shown.reset();
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends as given, so a file's bytes are the same on each platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Folders are listed with a trailing slash and empty text, so comparing two trees also notices an
// empty folder. A folder that can't be opened gives an empty map instead of an exception.
std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file())
            files[fs::relative(entry->path(), folder).generic_string()] = read_text(entry->path());
        else if (entry->is_directory())
            files[fs::relative(entry->path(), folder).generic_string() + "/"] = "";
    }
    return files;
}

bool wait_until(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool wait_for_background_work() {
    // All three must be idle in the same poll.
    return wait_until(
        [] { return !quarn::roster_check_running() && !quarn::pak_download_busy() && !quarn::update_check_running(); });
}

} // namespace content_test
