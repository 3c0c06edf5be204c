// The restart of the program: asked for while the game runs, the program
// ends with 0 and a new process takes its place with the same arguments,
// waits for it, and follows the live command file from its end.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/prctl.h>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

// Makes the test the parent of every process its children leave behind,
// so that the restarted program can be waited for; one still running when
// the test ends is ended here, as only the test's own descendants can be.
class OrphanKeeper {
public:
    OrphanKeeper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~OrphanKeeper() {
        for (const pid_t child : children()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
    OrphanKeeper(const OrphanKeeper&) = delete;
    OrphanKeeper& operator=(const OrphanKeeper&) = delete;

    // The wait status of the next child to end.
    std::optional<int> wait_for_a_child() const {
        std::optional<int> ended;
        velmor_test::wait_until([&] {
            int status = 0;
            if (::waitpid(-1, &status, WNOHANG) > 0) {
                ended = status;
            }
            return ended.has_value();
        });
        return ended;
    }

private:
    static std::vector<pid_t> children() {
        std::vector<pid_t> found;
        for (const auto& task : fs::directory_iterator("/proc/self/task")) {
            std::ifstream list(task.path() / "children");
            for (pid_t child = 0; list >> child;) {
                found.push_back(child);
            }
        }
        return found;
    }
};

TEST(RelaunchStart, ARestartEndsTheProgramAndStartsItAgainInTheGame) {
    const quarn_test::TestFolder folder("relaunch");
    const Program program(VELMOR_TEST_PROGRAM, folder.path());
    quarn_test::write_bytes(folder.path() / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", (folder.path() / "game.z64").string(), "--exit-after-import"}, {})
                    .exited_with(0));

    const OrphanKeeper keeper;
    const fs::path live = folder.path() / "live.txt";
    std::ofstream(live) << "";
    const fs::path log = program.app_folder() / "quarn.log";
    const fs::path first_log = program.app_folder() / "quarn.prev.log";
    const std::string game_loaded = "[quarn] loaded main (";
    const auto first = program.run({"--game", "quarn2026"}, {{"QUARN_INPUT_LIVE", live.string()}}, [&](pid_t) {
        ASSERT_TRUE(velmor_test::wait_until([&] { return read_text(log).find(game_loaded) != std::string::npos; }));
        std::ofstream(live, std::ios::app) << "RESTART\n";
    });
    EXPECT_TRUE(first.exited_with(0)) << first.terminal;

    // The new process keeps the first one's log as the previous one and
    // starts the game again by itself. The restart line already in the
    // command file is not read again: a second restart would end the
    // process before its quit line.
    ASSERT_TRUE(velmor_test::wait_until([&] {
        return read_text(first_log).find(game_loaded) != std::string::npos &&
               read_text(log).find(game_loaded) != std::string::npos;
    })) << read_text(log);
    std::ofstream(live, std::ios::app) << "QUIT\n";
    const std::optional<int> second = keeper.wait_for_a_child();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(WIFEXITED(*second) && WEXITSTATUS(*second) == 0) << *second;
    EXPECT_EQ(read_text(first_log).find("[quit] the process ends"), std::string::npos);
    const std::string second_log = read_text(log);
    EXPECT_NE(second_log.find("[quit] the process ends\n"), std::string::npos) << second_log;
}

} // namespace
