// The launcher's rows act on keys pressed at the real program's window:
// from the first row, four Downs reach Exit (past Load ROM, Add-Ons and
// Settings, the Change ROM row hidden without a ROM), and Return ends the
// program.
#include "program_run.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LauncherRows, ExitEndsTheProgram) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-launcher-rows-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    const quarn_test::ProgramRun run = program.run({}, {{"QUARN_WINDOW_SIZE", "960x720"}}, [&](pid_t child) {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        std::unique_ptr<velmor_test::WindowCapture> capture;
        while (std::chrono::steady_clock::now() < deadline && (!capture || !capture->found())) {
            capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        while (std::chrono::steady_clock::now() < deadline && capture->found() && !quarn_test::drawn(capture->pixels()))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const char* key : {"Down", "Down", "Down", "Down", "Return"})
            keys.press_in(capture->window(), key);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal.substr(run.terminal.size() > 2000 ? run.terminal.size() - 2000 : 0);
    fs::remove_all(folder);
}

} // namespace
