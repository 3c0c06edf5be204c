/*
 * Runs the real program under a watchdog, takes its window's picture about ten times a second and
 * keeps both the latest picture and the closest match to a stored one. The sampling ends at a
 * close enough match or when the watchdog sees no more progress, and the result is then judged
 * separately, so that a test can look at the numbers or simply assert on them.
 */
#include "screenshot_compare.hpp"

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

namespace quarn_test {

Screenshot screenshot_against(const Program& program, const std::string& reference_file,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::function<void()>& nudge) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, so the reference has the
    // same tightly packed RGB layout as the window's pixels.
    uint8_t* reference = stbi_load(reference_file.c_str(), &width, &height, &channels, 3);
    Screenshot shot;
    shot.had_reference = reference != nullptr;
    program.run({}, env, [&](pid_t child) {
        // Until the window shows the reference, or the program has written
        // nothing for the stall limit.
        velmor_test::Watchdog watchdog(program.progress());
        std::unique_ptr<velmor_test::WindowCapture> capture;
        // Due from the start, so the first nudge goes out on the first pass that has a found
        // window.
        auto next_nudge = std::chrono::steady_clock::now();
        while (watchdog.moving()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!capture || !capture->found()) {
                // A capture that found no window is thrown away and made anew on each pass, 100 ms
                // apart, until the window exists.
                capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                continue;
            }
            if (nudge && std::chrono::steady_clock::now() >= next_nudge) {
                nudge();
                next_nudge += std::chrono::seconds(1);
            }
            // A read can fail for a moment while the program changes its
            // window; the last picture read stays until the next one.
            velmor_test::WindowPixels read = capture->pixels();
            if (read.width == 0 && !capture->still_there()) {
                capture.reset(); // the window went: look for the program's new one
                continue;
            }
            if (read.width == 0) {
                continue;
            }
            shot.last = std::move(read);
            // With no reference nothing can match, so the loop runs until the watchdog ends it and
            // `last` holds the latest picture, ready to be written as a new reference.
            if (reference == nullptr) {
                continue;
            }
            const Comparison now = compare(shot.last, reference, width, height);
            // Sizes must agree before a count of differing blocks means anything. Keeping the
            // lowest means a later, worse frame does not undo a good one.
            if (now.same_size && now.differing < shot.best.differing) {
                shot.best = now;
            }
            if (shot.best.same_size && shot.best.differing <= differing_blocks_allowed) {
                break;
            }
        }
        ::kill(child, SIGTERM);
    });
    if (const char* rewrite = std::getenv("VELMOR_WRITE_REFERENCE"); rewrite != nullptr && shot.last.width != 0) {
        stbi_write_png(rewrite, int(shot.last.width), int(shot.last.height), 3, shot.last.rgb.data(),
                       int(shot.last.width) * 3);
    }
    // Freed only here because the callback above reads it during the run; a null pointer from a
    // failed load is fine to free.
    stbi_image_free(reference);
    return shot;
}

void expect_like_reference(const Screenshot& shot, const std::string& shown_name) {
    ASSERT_TRUE(shot.had_reference) << "no reference image";
    ASSERT_NE(shot.last.width, 0u) << "the program's window never showed";
    EXPECT_TRUE(shot.best.same_size) << "window " << shot.last.width << " x " << shot.last.height;
    EXPECT_LE(shot.best.differing, differing_blocks_allowed) << "the window as shown differs from the reference";
    // HasFailure covers the whole current test, so a failure from before this call also writes the
    // picture. The two ASSERTs above return first, which leaves a picture with pixels here.
    if (testing::Test::HasFailure()) {
        const std::filesystem::path shown = std::filesystem::temp_directory_path() / shown_name;
        stbi_write_png(shown.c_str(), int(shot.last.width), int(shot.last.height), 3, shot.last.rgb.data(),
                       int(shot.last.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << shown;
    }
}

} // namespace quarn_test
