#include <quarn/platform.hpp>

#include <dideve/contract.hpp>
#include <divederirid/error_handling.hpp>
#include <divederirid/fatal_exit.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The end of a file's text, for a failure message.
std::string tail(const std::string& text) { return text.substr(text.size() - std::min<size_t>(text.size(), 400)); }

// Runs `fatal` in a child whose terminal is "terminal.txt" in `folder`, with
// the log up and plenty queued in its pipe ahead of the fatal line; returns
// the child's wait status.
int run_fatal_child(const fs::path& folder, const std::function<void()>& fatal) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        const int terminal = ::open((folder / "terminal.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(terminal, 1);
        ::dup2(terminal, 2);
        quarn::log_init(folder, "1.0.5");
        divederirid::set_fatal_exit_hook(quarn::log_drain);
        for (int i = 0; i < 2000; i++) {
            std::fprintf(stderr, "filler line %d\n", i);
        }
        fatal();
        std::_Exit(0);
    }
    int status = 0;
    if (!velmor_test::wait_until([&] { return ::waitpid(child, &status, WNOHANG) == child; })) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << "the child did not end; its terminal ends:\n" << tail(read_file(folder / "terminal.txt"));
    }
    return status;
}

// The log holds output in a pipe until its pump copies it; a fatal exit
// must not end the process before the last line is in the file.
TEST(FatalExit, LastLineReachesLogAndTerminal) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Encountered break at original vram 0x80001234\n", [] { do_break(0x80001234); }},
        {"Exiting with exit status '1'. Function exit_error, at file src/main/main:132\n",
         [] { divederirid::error_handling::quick_exit("src/main/main", 132, "exit_error", 1); }},
    };
    for (const auto& [line, fatal] : cases) {
        SCOPED_TRACE(line);
        const fs::path folder = fs::temp_directory_path() / ("velmor-fatal-" + std::to_string(::getpid()));
        const int status = run_fatal_child(folder, fatal);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string log = read_file(folder / "quarn.log");
        const std::string terminal = read_file(folder / "terminal.txt");
        EXPECT_TRUE(log.ends_with(line)) << "quarn.log ends:\n" << tail(log);
        EXPECT_TRUE(terminal.ends_with(line)) << "the terminal ends:\n" << tail(terminal);
        fs::remove_all(folder);
    }
}

// A fatal signal (an uncaught exception ends in one) reports the crash
// only after everything written before it, the runtime library's
// "terminate called ..." line among it, has reached both places.
TEST(FatalExit, CrashReportFollowsEverythingWrittenBefore) {
    struct Case {
        const char* last_words;
        int signal_number;
        std::function<void()> fatal;
    };
    const Case cases[] = {
        {"terminate called after throwing an instance of 'std::runtime_error'\n  what():  no way on\n", SIGABRT,
         [] { std::thread([] { throw std::runtime_error("no way on"); }).join(); }},
        {"the last line before the fault\n", SIGSEGV,
         [] {
             std::fprintf(stderr, "the last line before the fault\n");
             std::raise(SIGSEGV);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_words);
        const fs::path folder = fs::temp_directory_path() / ("velmor-crash-" + std::to_string(::getpid()));
        const int status = run_fatal_child(folder, c.fatal);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal_number);
        const std::string crash = "[crash] signal " + std::to_string(c.signal_number) + " (" +
                                  strsignal(c.signal_number) + "). Call stack:\n";
        for (const char* name : {"quarn.log", "terminal.txt"}) {
            const std::string text = read_file(folder / name);
            const size_t last_words = text.find(c.last_words);
            ASSERT_NE(last_words, std::string::npos) << name << "\n" << tail(text);
            EXPECT_EQ(text.find(crash), last_words + std::strlen(c.last_words) + 1) << name;
        }
        fs::remove_all(folder);
    }
}

} // namespace
