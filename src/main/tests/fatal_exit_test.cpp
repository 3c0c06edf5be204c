#include <quarn/log.hpp>

#include <dideve/contract.hpp>
#include <divederirid/error_handling.hpp>
#include <divederirid/fatal_exit.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t child = ::fork();
        if (child == 0) {
            const int terminal = ::open((folder / "terminal.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(terminal, 1);
            ::dup2(terminal, 2);
            quarn::log_init(folder, "1.0.5");
            divederirid::set_fatal_exit_hook(quarn::log_drain);
            // Plenty queued ahead of the fatal line.
            for (int i = 0; i < 2000; i++) {
                std::fprintf(stderr, "filler line %d\n", i);
            }
            fatal();
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string log = read_file(folder / "quarn.log");
        const std::string terminal = read_file(folder / "terminal.txt");
        EXPECT_EQ(log.substr(log.size() - std::strlen(line)), line);
        EXPECT_EQ(terminal.substr(terminal.size() - std::strlen(line)), line);
        fs::remove_all(folder);
    }
}

} // namespace
