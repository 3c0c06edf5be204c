/*
 * Runs the log in child processes and compares what it leaves in its file with what reaches the
 * terminal. run_child() forks, points the child's output streams at terminal.txt and runs the
 * given body, which calls log_init() before it prints. The parent waits for the child to end and
 * then reads the files, so it never sees a half-written log. The folder tests at the end need no
 * child: they change environment variables in the test process itself.
 */
#include <quarn/log.hpp>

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

class LogFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("velmor-log-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The log takes over the process's standard streams, so each run is a
    // child process; its terminal output goes to "terminal.txt".
    int run_child(const std::function<void()>& body) {
        fs::create_directories(folder_);
        const pid_t child = ::fork();
        if (child == 0) {
            // Opened for appending, so a second run in the same test adds to the file and its two
            // streams don't overwrite each other.
            const int terminal = ::open((folder_ / "terminal.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(terminal, 1);
            ::dup2(terminal, 2);
            body();
            // Ends the child without returning into gtest and without flushing stdio. Text still
            // buffered is lost, so a body has to flush or drain before it returns.
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // This is the raw wait status, to be taken apart with WIFSIGNALED and WTERMSIG.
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
    // rfind with position 0 can match only at the start, so this checks that the log begins with
    // the header.
    EXPECT_EQ(log.rfind("[log] " + folder_.filename().string() + " 1.0.5 started ", 0), 0u) << log;
    EXPECT_NE(log.find("second run"), std::string::npos);
    EXPECT_NE(read("quarn.prev.log").find("first run"), std::string::npos);
    EXPECT_NE(read("terminal.txt").find("second run"), std::string::npos);
}

TEST_F(LogFile, NoLogVariableLeavesOutputAlone) {
    // The variable is set in the child, so it doesn't reach other tests. Its value is empty: being
    // set is enough to turn the log off.
    run_child([&] {
        ::setenv("QUARN_NO_LOG", "", 1);
        quarn::log_init(folder_, "1.0.5");
        std::printf("plain\n");
        std::fflush(stdout);
    });
    EXPECT_FALSE(fs::exists(folder_ / "quarn.log"));
    EXPECT_EQ(read("terminal.txt"), "plain\n");
}

TEST_F(LogFile, CopyingStopsAtEightMegabytesWithItsNotice) {
    run_child([&] {
        quarn::log_init(folder_, "1.0.5");
        // With its newline each line is 1024 bytes, so 9 x 1024 of them make 9 MB, one more than
        // the log takes.
        const std::string line(1023, 'x');
        for (int i = 0; i < 9 * 1024; ++i) {
            std::printf("%s\n", line.c_str());
        }
        quarn::log_drain();
    });
    const std::string log = read("quarn.log");
    const std::string notice = "\n[log] quarn.log reached 8 MB; further output goes to the terminal only\n";
    ASSERT_GE(log.size(), notice.size());
    EXPECT_LE(log.size() - notice.size(), 8u * 1024u * 1024u);
    EXPECT_EQ(log.substr(log.size() - notice.size()), notice);
    EXPECT_GE(read("terminal.txt").size(), 9u * 1024u * 1024u);
}

TEST_F(LogFile, CrashLeavesItsSignalAndStackInBothPlaces) {
    const int status = run_child([&] {
        quarn::log_init(folder_, "1.0.5");
        // The crash report must not swallow the signal: the parent still expects the child to have
        // died of SIGSEGV.
        std::raise(SIGSEGV);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string crash_line = "[crash] signal 11 (" + std::string(strsignal(SIGSEGV)) + "). Call stack:\n";
    for (const char* place : {"quarn.log", "terminal.txt"}) {
        const std::string text = read(place);
        EXPECT_NE(text.find(crash_line), std::string::npos) << place;
        EXPECT_NE(text.find("[crash] no game memory yet\n"), std::string::npos) << place;
    }
}

TEST_F(LogFile, DrainKeepsTheLastLineOfAFatalExit) {
    run_child([&] {
        quarn::log_init(folder_, "1.0.5");
        std::printf("Exiting with exit status '1'.\n");
        quarn::log_drain();
        std::_Exit(1);
    });
    EXPECT_NE(read("quarn.log").find("Exiting with exit status '1'."), std::string::npos);
}

TEST(UserFolders, DownloadsAndDocuments) {
    const char* home = std::getenv("HOME");
    // Copied because the pointer from getenv() may no longer be valid once the variable is
    // changed.
    const std::string saved_home = home != nullptr ? home : "";
    ::unsetenv("HOME");
    EXPECT_EQ(quarn::downloads_folder(), fs::path("/tmp/Downloads"));
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(quarn::downloads_folder(), fs::path("/home/player/Downloads"));
    if (home != nullptr) {
        ::setenv("HOME", saved_home.c_str(), 1);
    }
    ::setenv("QUARN_DOCUMENTS_DIR", "", 1);
    // A variable that is set but empty gives an empty path.
    EXPECT_TRUE(quarn::documents_folder().empty());
    ::setenv("QUARN_DOCUMENTS_DIR", "/docs", 1);
    EXPECT_EQ(quarn::documents_folder(), fs::path("/docs"));
    ::unsetenv("QUARN_DOCUMENTS_DIR");
}
