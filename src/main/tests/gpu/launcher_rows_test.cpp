// The launcher's rows act on keys pressed at the real program's window:
// after setup, from the first row, Load ROM, three Downs reach Exit (past
// Add-Ons and Settings, the Change ROM row hidden without a ROM), and
// Return ends the program.
#include "program_run.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LauncherRows, ExitEndsTheProgram) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-launcher-rows-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    program.welcome();
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    const quarn_test::ProgramRun run = program.run({}, {{"QUARN_WINDOW_SIZE", "960x720"}}, [&](pid_t child) {
        const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
        for (const char* key : {"Down", "Down", "Down", "Return"})
            keys.press_in(capture->window(), key);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal.substr(run.terminal.size() > 2000 ? run.terminal.size() - 2000 : 0);
    fs::remove_all(folder);
}

} // namespace
