// What a new user sees first: the real program, started without a ROM
// under the test's display, shows the launcher in its window; the picture
// is compared with a stored reference image.
#include "program_run.hpp"
#include "screenshot_compare.hpp"

#include <quarn/product.hpp>

#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {

using quarn_test::Comparison;
using quarn_test::compare;
using quarn_test::differing_blocks_allowed;

TEST(LauncherScreenshot, TheFirstStartShowsTheLauncherAsTheReferenceHasIt) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-launcher-shot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path reference_file = fs::path(LAUNCHER_REFERENCE);
    int width = 0;
    int height = 0;
    int channels = 0;
    uint8_t* reference = stbi_load(reference_file.c_str(), &width, &height, &channels, 3);
    const char* rewrite = std::getenv("VELMOR_WRITE_LAUNCHER_REFERENCE");
    ASSERT_TRUE(reference != nullptr || rewrite != nullptr) << "no reference image at " << reference_file;

    velmor_test::WindowPixels last;
    Comparison best;
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    program.run({}, {{"QUARN_WINDOW_SIZE", "960x720"}}, [&](pid_t child) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        std::unique_ptr<velmor_test::WindowCapture> capture;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!capture || !capture->found()) {
                capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                continue;
            }
            last = capture->pixels();
            if (reference == nullptr || last.width == 0) {
                continue;
            }
            const Comparison now = compare(last, reference, width, height);
            if (now.same_size && now.differing < best.differing) {
                best = now;
            }
            if (best.same_size && best.differing <= differing_blocks_allowed) {
                break;
            }
        }
        ::kill(child, SIGTERM);
    });
    if (rewrite != nullptr && last.width != 0) {
        stbi_write_png(rewrite, int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
    }
    ASSERT_NE(reference, nullptr);
    stbi_image_free(reference);
    ASSERT_NE(last.width, 0u) << "the program's window never showed";
    const fs::path shown = folder.parent_path() / ("velmor-launcher-shown-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(best.same_size) << "window " << last.width << " x " << last.height << ", reference " << width << " x "
                                << height;
    EXPECT_LE(best.differing, differing_blocks_allowed) << "the launcher as shown differs from the reference";
    if (HasFailure()) {
        stbi_write_png(shown.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << shown;
    }
    fs::remove_all(folder);
}

} // namespace
