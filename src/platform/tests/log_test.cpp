// The log file and crash capture, each run in a child process, since the log
// takes over the process's standard streams and signal handlers.
#include <quarn/platform.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Passed to log_crash_details for use during a crash. It calls write directly, which is allowed in
// a signal handler where printf is not; the size less one leaves out the terminating null.
void write_game_state(int fd) {
    static constexpr char line[] = "[crash] the game's state\n";
    [[maybe_unused]] const ssize_t ignored = ::write(fd, line, sizeof(line) - 1);
}

class LogFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder. Removing it first clears what an earlier process with the same id may
        // have left.
        folder_ = fs::temp_directory_path() / ("velmor-log-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The child's terminal output goes to "terminal.txt".
    int run_child(const std::function<void()>& body) {
        fs::create_directories(folder_);
        const pid_t child = ::fork();
        if (child == 0) {
            // Opened for appending, so a second child in the same folder adds to the file instead
            // of writing over the first one's output.
            const int terminal = ::open((folder_ / "terminal.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(terminal, 1);
            ::dup2(terminal, 2);
            body();
            // A body that returns gives exit code 0. _Exit flushes no stdio buffers and runs no
            // exit handlers, so the body itself must flush or drain whatever the test wants to
            // read.
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The raw wait status, from which callers can tell an exit code from death by a signal.
        return status;
    }

    void run_program(const char* text) {
        run_child([&] {
            quarn::log_init(folder_, "1.0.5");
            std::printf("%s\n", text);
            quarn::log_shutdown();
            quarn::log_drain();
        });
    }

    std::string read(const char* name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
};

} // namespace

TEST_F(LogFile, SecondStartKeepsThePreviousLog) {
    run_program("first run");
    run_program("second run");
    const std::string log = read("quarn.log");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the log begins with the folder's name and the version given to log_init.
    EXPECT_EQ(log.rfind("[log] " + folder_.filename().string() + " 1.0.5 started ", 0), 0u) << log;
    EXPECT_NE(log.find("second run"), std::string::npos);
    EXPECT_NE(read("quarn.prev.log").find("first run"), std::string::npos);
    EXPECT_NE(read("terminal.txt").find("second run"), std::string::npos);
}

// The crash capture is its signal handlers: they stay whatever they were.
TEST_F(LogFile, NoLogVariableLeavesOutputAndCrashesAlone) {
    // The variable is set in the child only, so it cannot reach the other tests.
    const int status = run_child([&] {
        ::setenv("QUARN_NO_LOG", "", 1);
        const int signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
        // The handlers found here are the reference, not SIG_DFL, because a test runner or
        // sanitizer may already have installed its own.
        struct sigaction before[5] = {};
        for (int i = 0; i < 5; i++)
            ::sigaction(signals[i], nullptr, &before[i]);
        quarn::log_crash_details(write_game_state);
        quarn::log_init(folder_, "1.0.5");
        std::printf("plain\n");
        // The child leaves through _Exit, which would drop text still held in the stdio buffer.
        std::fflush(stdout);
        for (int i = 0; i < 5; i++) {
            struct sigaction after = {};
            ::sigaction(signals[i], nullptr, &after);
            // A failed expectation in the child would not reach the parent's test result, so a
            // changed handler is reported as exit code 1.
            if (after.sa_handler != before[i].sa_handler)
                std::_Exit(1);
        }
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a crash handler was installed";
    EXPECT_FALSE(fs::exists(folder_ / "quarn.log"));
    EXPECT_FALSE(fs::exists(folder_ / "quarn.prev.log"));
    EXPECT_EQ(read("terminal.txt"), "plain\n");
}

TEST_F(LogFile, CopyingStopsAtEightMegabytesWithItsNotice) {
    run_child([&] {
        quarn::log_init(folder_, "1.0.5");
        // With its newline each line is 1024 bytes, so 9 * 1024 lines make 9,437,184 bytes, one
        // megabyte more than the 8,388,608 that the log may take.
        const std::string line(1023, 'x');
        for (int i = 0; i < 9 * 1024; ++i) {
            std::printf("%s\n", line.c_str());
        }
        quarn::log_drain();
    });
    const std::string log = read("quarn.log");
    const std::string notice = "\n[log] quarn.log reached 8 MB; further output goes to the terminal only\n";
    // Asserted first because the sizes are unsigned: a log shorter than the notice would make the
    // subtractions below wrap around.
    ASSERT_GE(log.size(), notice.size());
    // The limit holds for the copied output; the notice comes on top of it.
    EXPECT_LE(log.size() - notice.size(), 8u * 1024u * 1024u);
    EXPECT_EQ(log.substr(log.size() - notice.size()), notice);
    EXPECT_GE(read("terminal.txt").size(), 9u * 1024u * 1024u);
}

TEST_F(LogFile, CrashLeavesItsSignalAndStackInBothPlaces) {
    const int status = run_child([&] {
        quarn::log_crash_details(write_game_state);
        quarn::log_init(folder_, "1.0.5");
        std::raise(SIGSEGV);
    });
    // The process must still die of the signal itself after the capture has written its lines, so
    // that whoever started it sees a crash and not an ordinary exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    // The signal's name is taken from strsignal because its wording belongs to the C library; 11
    // is SIGSEGV on Linux.
    const std::string crash_line = "[crash] signal 11 (" + std::string(strsignal(SIGSEGV)) + "). Call stack:\n";
    for (const char* place : {"quarn.log", "terminal.txt"}) {
        const std::string text = read(place);
        EXPECT_NE(text.find(crash_line), std::string::npos) << place;
        EXPECT_NE(text.find("[crash] the game's state\n"), std::string::npos) << place;
    }
}

TEST_F(LogFile, DrainKeepsTheLastLineOfAFatalExit) {
    run_child([&] {
        quarn::log_init(folder_, "1.0.5");
        std::printf("Exiting with exit status '1'.\n");
        // _Exit follows at once and does no cleanup, so this call is the last chance for the line
        // to reach the file.
        quarn::log_drain();
        std::_Exit(1);
    });
    EXPECT_NE(read("quarn.log").find("Exiting with exit status '1'."), std::string::npos);
}
