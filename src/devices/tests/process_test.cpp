// Programs run with an argument vector, a changed environment and a
// deadline.
#include "device_files.hpp"

#include <devices/process.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quarn::devices;
using namespace std::chrono_literals;

namespace {

TEST(Process, ArgumentsArriveWholeAndTheOutputAndExitCodeComeBack) {
    const devices_test::TestFolder folder("process");
    const fs::path program = folder.path() / "with space" / "tell";
    // The quoted "$@" keeps empty arguments and inner spaces, and the brackets make them visible.
    // The variable goes to stderr, so its place in the output shows that both streams are
    // captured.
    devices_test::write_script(program, "for a in \"$@\"; do echo \"[$a]\"; done\necho \"$QUARN_PROBE\" >&2\nexit 7\n");
    // Quotes, a semicolon and $(no) would all be acted on by a shell; they must come back
    // unchanged.
    const std::string awkward = "a \"quoted\" path with 'both' kinds; $(no)";
    const ProcessOutcome outcome =
        run_process({program, {awkward, "", "two words"}, {{"QUARN_PROBE", "set"}}, {}}, 60s, Output::Capture);
    EXPECT_EQ(outcome.end, ProcessEnd::Exited);
    EXPECT_EQ(outcome.exit_code, 7);
    EXPECT_EQ(outcome.output, "[" + awkward + "]\n[]\n[two words]\nset\n");
}

TEST(Process, TheWorkingFolderIsTheOneAsked) {
    const devices_test::TestFolder folder("process");
    const fs::path program = folder.path() / "where";
    devices_test::write_script(program, "pwd\n");
    const ProcessOutcome outcome = run_process({program, {}, {}, folder.path()}, 60s, Output::Capture);
    // The expected path is made canonical because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(outcome.output, fs::canonical(folder.path()).string() + "\n");
}

// The hanging program's own child holds the output open too: both go.
TEST(Process, AProgramRunningPastItsDeadlineIsKilledWithItsChildren) {
    const devices_test::TestFolder folder("process");
    const fs::path program = folder.path() / "hang";
    devices_test::write_script(program, "echo started\nsleep 600 &\nsleep 600\n");
    // If only the script were killed, its background sleep would hold the output open for up to
    // 600 s.
    const ProcessOutcome outcome = run_process({program, {}, {}, {}}, 200ms, Output::Capture);
    EXPECT_EQ(outcome.end, ProcessEnd::Killed);
    // A killed program reports exit code 1, and what it printed before the deadline is kept.
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.output, "started\n");
}

TEST(Process, AMissingProgramDoesNotStart) {
    const ProcessOutcome outcome = run_process({"/nonexistent/program", {}, {}, {}}, 60s, Output::Capture);
    EXPECT_EQ(outcome.end, ProcessEnd::NotStarted);
    EXPECT_FALSE(outcome.error.empty());
    std::string error;
    EXPECT_FALSE(start_process({"/nonexistent/program", {}, {}, {}}, error));
    EXPECT_FALSE(error.empty());
}

// A process that has ended but is not yet reaped by its parent counts as
// ended: the limit is far beyond what the test waits.
TEST(Process, TheWaitForAnEarlierProcessEndsWithItAndClearsTheVariable) {
    // The child is left unreaped on purpose: a zombie still answers to its id, so a plain check
    // that the id exists would wait the full 600 s.
    const pid_t child = ::fork();
    if (child == 0) {
        // _Exit skips the exit handlers and buffers the child copied from the test process.
        std::_Exit(0);
    }
    // An ended child, an id beyond Linux's limit and text that is no number: each must return at
    // once and clear the variable.
    for (const std::string& value : {std::to_string(child), std::string("999999999"), std::string("not a number")}) {
        ::setenv("QUARN_WAIT_PID", value.c_str(), 1);
        wait_for_process_in_environment(600s);
        EXPECT_EQ(std::getenv("QUARN_WAIT_PID"), nullptr) << value;
    }
    int status = 0;
    // Getting the child here shows that the wait did not reap it.
    EXPECT_EQ(::waitpid(child, &status, 0), child);
}

} // namespace
