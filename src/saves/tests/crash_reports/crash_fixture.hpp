// A fresh app folder, recording services and a loopback HTTPS server for
// the crash-report tests, with the environment the scrubbing reads set to
// known values and put back afterwards.
#pragma once

#include "../support/status_log.hpp"

#include <saves/crash_reports.hpp>

#include <https_test_server.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace saves_test {

class CrashReportTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Sets (or with nullopt removes) a variable until the test ends.
    void set_env(const std::string& name, std::optional<std::string> value);
    // The report setting, as the General configuration keeps it.
    static bool& setting();
    static std::string& server();
    static int& saves_of_config();

    std::filesystem::path app_folder() const { return folder_; }
    void write(const std::filesystem::path& path, const std::string& text);
    // Runs the start-up work and waits for the sender it may start; the log
    // lines it wrote.
    std::string start();

    velmor_test::HttpsTestServer server_;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<std::string>> saved_env_;
};

} // namespace saves_test
