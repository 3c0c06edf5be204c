// The screens a player leaves alone cost next to nothing: the first-run
// setup, the launcher and the Settings draw nothing new while nothing
// changes, so the real program's own CPU time over a few idle seconds stays
// far below the cores a screen redrawn at the display's rate took on the CPU
// Vulkan driver. Each screen is reached by keys and measured once its focus
// ring has stopped pulsing, as it does a few seconds after the last input.
#include "program_run.hpp"
#include "settled_picture.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <dideveui/program_config.hpp>
#include <quarn/product.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A wide margin above the tenth of a core the screens are meant to cost and
// far below what they took when they were drawn at the display's rate (more
// than a whole core), so that a loaded machine does not fail the test.
constexpr double idle_cores_allowed = 0.3;
constexpr auto measured_for = std::chrono::seconds(4);

// The process's user and system time so far, in seconds.
double cpu_seconds(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses and may
    // hold blanks: utime and stime are the 14th and 15th fields of the line.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field && index <= 15; index++) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

// Cores the process used while the screen was left alone, once its focus
// ring has rested after the last input.
double idle_cores(pid_t process) {
    std::this_thread::sleep_for(std::chrono::milliseconds(dideveui::pulse_rests_after_ms + 1000));
    const double before = cpu_seconds(process);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(measured_for);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (cpu_seconds(process) - before) / seconds;
}

TEST(IdleScreens, SetupLauncherAndSettingsDrawNothingNewWhileLeftAlone) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-idle-screens-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder);
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    double setup = 0, launcher = 0, settings = 0;
    program.run({}, {{"QUARN_WINDOW_SIZE", "960x720"}}, [&](pid_t child) {
        const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
        ASSERT_TRUE(capture->found());
        velmor_test::WindowPixels shown = quarn_test::settled_picture(*capture, {}, 0);
        ASSERT_NE(shown.width, 0u);
        setup = idle_cores(child);
        // Back leaves the setup for the launcher; Settings is its fourth row.
        ASSERT_EQ(quarn_test::play_phases(keys, *capture, {{{"BackSpace"}, 0.1}}, shown), 1u);
        ASSERT_NE(shown.width, 0u);
        launcher = idle_cores(child);
        quarn_test::play_phases(keys, *capture, {{{"Down"}}, {{"Down"}}, {{"Down"}}, {{"Return"}, 0.1}}, shown);
        ASSERT_NE(shown.width, 0u);
        settings = idle_cores(child);
        ::kill(child, SIGTERM);
    });
    EXPECT_LT(setup, idle_cores_allowed);
    EXPECT_LT(launcher, idle_cores_allowed);
    EXPECT_LT(settings, idle_cores_allowed);
    std::printf("[idle] cores used: setup %.3f, launcher %.3f, settings %.3f\n", setup, launcher, settings);
    fs::remove_all(folder);
}

} // namespace
