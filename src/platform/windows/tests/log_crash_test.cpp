/*
 * Starts this test program again as a child that logs to a temporary folder and ends in a chosen
 * way, then reads the files it left. The crash has to happen in another process, because it ends
 * the process it happens in. run_this_program hands the folder over in an environment variable,
 * and LogChild runs its tests only when that variable is there.
 */
#include <quarn/platform.hpp>

#include "child_process.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <regex>
#include <stdexcept>

namespace {

// The children: each starts the log in the folder the parent names, then
// ends the way its name says. Run alone they skip.
constexpr wchar_t child_variable[] = L"VELMOR_LOG_CHILD_FOLDER";

class LogChild : public testing::Test {
protected:
    void SetUp() override {
        wchar_t folder[MAX_PATH * 4] = {};
        // The call gives 0 when the variable is absent, as in an ordinary run of the whole
        // program. The skip returns from SetUp, so the log is not started and the crashing body
        // does not run.
        if (GetEnvironmentVariableW(child_variable, folder, MAX_PATH * 4) == 0)
            GTEST_SKIP() << "runs as a child of the crash tests";
        // No crash dialog: the system's handling just ends the process.
        SetErrorMode(SEM_NOGPFAULTERRORBOX);
        // The parent looks for this version in the log's first line.
        quarn::log_init(folder, "1.0.5");
    }
};

TEST_F(LogChild, ReadsAddressZero) {
    // No flush follows: the parent expects the line in the log even though the process dies next.
    printf("before the fault\n");
    // volatile keeps the compiler from dropping a read whose result is unused.
    volatile int* nothing = nullptr;
    static_cast<void>(*nothing);
}

// run_this_program passes --gtest_catch_exceptions=0; without it GoogleTest would catch this
// exception and the process would end normally.
TEST_F(LogChild, ThrowsWithoutACatch) { throw std::runtime_error("nobody catches this"); }

TEST_F(LogChild, Ends) { fprintf(stderr, "the run's own line\n"); }

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The log's streams are text streams: each "\n" reaches the file as "\r\n".
std::string read_log(const std::filesystem::path& path) {
    std::string log = read_file(path);
    std::erase(log, '\r');
    return log;
}

std::vector<std::filesystem::path> dumps_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> dumps;
    std::error_code ignored;
    // With an error code, a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "dumps", ignored))
        dumps.push_back(entry.path());
    return dumps;
}

TEST(WindowsLogAndCrash, AnAccessViolationLeavesItsDescriptionStackAndADump) {
    const TemporaryFolder app;
    const std::filesystem::path folder = app.path() / "Velmor";
    // Asks only that the child ended in time; its exit code is not looked at.
    ASSERT_TRUE(run_this_program("LogChild.ReadsAddressZero", child_variable, folder.wstring()).has_value());

    const std::string log = read_log(folder / "quarn.log");
    EXPECT_TRUE(
        std::regex_search(log, std::regex(R"(^\[log\] Velmor 1\.0\.5 started \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n)")))
        << log;
    EXPECT_NE(log.find("before the fault\n"), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(
        log, std::regex(R"(\n\[crash\] exception 0xC0000005 at platform_windows_tests\.exe\+0x[0-9a-f]+\n)")))
        << log;
    EXPECT_NE(log.find("[crash] reading address 0x0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[crash] stack:\n"), std::string::npos) << log;
    // The frame number takes two places, padded with a space: " 3" and "12" both match. The match
    // stops before the next line break, which the following frame needs for its own start.
    const std::regex frame(R"(\n  [ \d]\d \S+\+0x[0-9a-f]+)");
    const auto frames = std::distance(std::sregex_iterator(log.begin(), log.end(), frame), std::sregex_iterator());
    EXPECT_GE(frames, 1) << log;
    EXPECT_LE(frames, 40) << log;

    const std::vector<std::filesystem::path> dumps = dumps_in(folder);
    // An ASSERT, because dumps[0] is read below.
    ASSERT_EQ(dumps.size(), 1u) << log;
    EXPECT_TRUE(std::regex_match(dumps[0].filename().string(), std::regex(R"(crash-\d{8}-\d{6}\.dmp)"))) << dumps[0];
    // "MDMP" is the signature a minidump file begins with.
    EXPECT_EQ(read_file(dumps[0]).substr(0, 4), "MDMP");
    EXPECT_NE(log.find("[crash] dump written: " + dumps[0].string() + "\n"), std::string::npos) << log;
}

TEST(WindowsLogAndCrash, AnUncaughtExceptionWritesTheTerminateLineThenTheAbortLine) {
    const TemporaryFolder app;
    const std::filesystem::path folder = app.path() / "Velmor";
    ASSERT_TRUE(run_this_program("LogChild.ThrowsWithoutACatch", child_variable, folder.wstring()).has_value());
    const std::string log = read_log(folder / "quarn.log");
    const size_t terminate_line = log.find("\n[crash] std::terminate (an uncaught exception)\n");
    ASSERT_NE(terminate_line, std::string::npos) << log;
    // The search starts at the terminate line, which proves the order. It starts at the match's
    // beginning, not its end, because both patterns may share the line break between them.
    EXPECT_NE(log.find("\n[crash] abort\n", terminate_line), std::string::npos) << log;
}

TEST(WindowsLogAndCrash, TheSecondRunKeepsTheFirstRunsLogAsThePreviousOne) {
    const TemporaryFolder app;
    const std::filesystem::path folder = app.path() / "Velmor";
    // The first run crashes and the second does not, so "[crash]" tells which run a log came from.
    ASSERT_TRUE(run_this_program("LogChild.ReadsAddressZero", child_variable, folder.wstring()).has_value());
    ASSERT_TRUE(run_this_program("LogChild.Ends", child_variable, folder.wstring()).has_value());
    EXPECT_NE(read_log(folder / "quarn.prev.log").find("[crash] exception 0xC0000005"), std::string::npos);
    const std::string log = read_log(folder / "quarn.log");
    EXPECT_NE(log.find("the run's own line\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[crash]"), std::string::npos) << log;
}

TEST(WindowsLogAndCrash, WithQuarnNoLogACrashLeavesNothing) {
    const TemporaryFolder app;
    const std::filesystem::path folder = app.path() / "Velmor";
    std::filesystem::create_directories(folder);
    // Planted to show that a run without a log does not replace the previous one either.
    std::ofstream(folder / "quarn.prev.log", std::ios::binary) << "kept\n";
    // An empty value still defines the variable here, and the child inherits it; nullptr below
    // removes it.
    SetEnvironmentVariableW(L"QUARN_NO_LOG", L"");
    const auto ended = run_this_program("LogChild.ReadsAddressZero", child_variable, folder.wstring());
    // Removed before the ASSERT, so a failure cannot leave logging off for later tests.
    SetEnvironmentVariableW(L"QUARN_NO_LOG", nullptr);
    ASSERT_TRUE(ended.has_value());
    EXPECT_FALSE(std::filesystem::exists(folder / "quarn.log"));
    EXPECT_FALSE(std::filesystem::exists(folder / "dumps"));
    EXPECT_EQ(read_file(folder / "quarn.prev.log"), "kept\n");
}

} // namespace
