// What a new user sees first: the real program, started without a ROM
// under the test's display, shows the launcher in its window; the picture
// is compared with a stored reference image.
#include "screenshot_compare.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(LauncherScreenshot, AStartAfterSetupShowsTheLauncherAsTheReferenceHasIt) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-launcher-shot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    program.welcome();
    const quarn_test::Screenshot shot = quarn_test::screenshot_against(
        program, LAUNCHER_REFERENCE, {{"QUARN_WINDOW_SIZE", "960x720"}});
    quarn_test::expect_like_reference(shot, "velmor-launcher-shown-" + std::to_string(::getpid()) + ".png");
    fs::remove_all(folder);
}

} // namespace
