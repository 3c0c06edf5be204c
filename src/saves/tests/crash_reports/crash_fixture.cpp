#include "crash_fixture.hpp"

#include <quarn/platform.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace saves_test {
namespace {

bool option(const std::string& name) { return name == "crash_reports" && CrashReportTest::setting(); }
void set_option(const std::string& name, bool value) {
    if (name == "crash_reports")
        CrashReportTest::setting() = value;
}
void save_config() { ++CrashReportTest::saves_of_config(); }
std::string version() { return "1.0.5"; }
std::string pak_server() { return CrashReportTest::server(); }

void wait_for_sender() {
    EXPECT_TRUE(velmor_test::wait_until([] { return !quarn::crash_report::sending_now(); }))
        << "the crash report's sender never ended";
}

} // namespace

bool& CrashReportTest::setting() {
    static bool on = false;
    return on;
}

std::string& CrashReportTest::server() {
    static std::string base;
    return base;
}

int& CrashReportTest::saves_of_config() {
    static int saves = 0;
    return saves;
}

void CrashReportTest::SetUp() {
    folder_ = fs::temp_directory_path() / ("velmor-crash-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    quarn::set_savestate_services(recording_services(folder_));
    quarn::set_crash_report_services({version, option, set_option, save_config, pak_server, quarn::http_post});
    setting() = true;
    server() = "";
    saves_of_config() = 0;
    set_env("SSL_CERT_FILE", velmor_test::HttpsTestServer::certificate_file());
    set_env("QUARN_CRASH_REPORT_URL", server_.base() + "/reports/crash");
    set_env("HOME", "/home/annika-q");
    set_env("USERPROFILE", std::nullopt);
    set_env("USER", "annika");
    set_env("USERNAME", std::nullopt);
    set_env("LOGNAME", std::nullopt);
}

void CrashReportTest::TearDown() {
    wait_for_sender();
    for (const auto& [name, value] : saved_env_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    quarn::set_crash_report_services({});
    quarn::set_savestate_services({});
    fs::remove_all(folder_);
}

void CrashReportTest::set_env(const std::string& name, std::optional<std::string> value) {
    if (!saved_env_.contains(name)) {
        const char* old = std::getenv(name.c_str());
        saved_env_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

void CrashReportTest::write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string CrashReportTest::start() {
    testing::internal::CaptureStderr();
    quarn::crash_report_at_start();
    wait_for_sender();
    return testing::internal::GetCapturedStderr();
}

} // namespace saves_test
