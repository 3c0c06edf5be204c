#include <quarn/platform.hpp>

#include <dideve/contract.hpp>
#include <divederirid/error_handling.hpp>
#include <divederirid/fatal_exit.hpp>

#include <gtest/gtest.h>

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
    ::waitpid(child, &status, 0);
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
        EXPECT_EQ(log.substr(log.size() - std::strlen(line)), line);
        EXPECT_EQ(terminal.substr(terminal.size() - std::strlen(line)), line);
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
            ASSERT_NE(last_words, std::string::npos) << name << "\n" << text.substr(text.size() - 400);
            EXPECT_EQ(text.find(crash), last_words + std::strlen(c.last_words) + 1) << name;
        }
        fs::remove_all(folder);
    }
}

} // namespace
