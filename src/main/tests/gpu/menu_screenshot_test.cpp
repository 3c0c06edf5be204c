// The settings as a keyboard user reaches them in the real program, started
// from a folder other than its own: the Controls tab scrolled to its last
// row (button glyphs, icons, the list clipped inside the modal) and the
// question that leaving an unapplied change asks (its title band and card).
// Each picture is compared with a stored reference image.
#include "program_run.hpp"
#include "screenshot_compare.hpp"
#include "settled_picture.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using quarn_test::compare;
using quarn_test::Comparison;
using quarn_test::differing_blocks_allowed;
using quarn_test::Phase;
using quarn_test::settled_picture;

struct Shot {
    const char* name;
    std::vector<Phase> phases;
    const char* reference;
};

void take(const Shot& shot) {
    SCOPED_TRACE(shot.name);
    const fs::path folder =
        fs::temp_directory_path() / ("velmor-menu-shot-" + std::to_string(::getpid()) + "-" + shot.reference);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path reference_file = fs::path(MENU_REFERENCES) / shot.reference;
    int width = 0;
    int height = 0;
    int channels = 0;
    uint8_t* reference = stbi_load(reference_file.c_str(), &width, &height, &channels, 3);
    const char* rewrite = std::getenv("VELMOR_WRITE_MENU_REFERENCES");
    ASSERT_TRUE(reference != nullptr || rewrite != nullptr) << "no reference image at " << reference_file;

    // Icons and fonts are found beside the program, not in the folder it
    // was started from.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    quarn_test::XKeys keys;
    velmor_test::WindowPixels last;
    Comparison best;
    bool reached = false;
    size_t phases_done = 0;
    const quarn_test::Program program(VELMOR_PROGRAM, folder);
    program.welcome();
    program.run({}, {{"QUARN_WINDOW_SIZE", "1280x720"}}, [&](pid_t child) {
        velmor_test::Watchdog start(program.progress());
        std::unique_ptr<velmor_test::WindowCapture> capture;
        while ((!capture || !capture->found()) && start.moving()) {
            capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!capture->found()) {
            ::kill(child, SIGTERM);
            return;
        }
        // The launcher is up once the window shows more than its clear
        // colour and stays so.
        velmor_test::WindowPixels blank;
        blank.width = 1280;
        blank.height = 720;
        blank.rgb.assign(size_t(blank.width) * blank.height * 3, 0);
        last = settled_picture(*capture, blank, 0.02, program.progress());
        phases_done = quarn_test::play_phases(keys, *capture, shot.phases, last);
        reached = last.width != 0;
        velmor_test::Watchdog match(program.progress());
        while (reached && reference != nullptr && match.moving()) {
            last = capture->pixels();
            const Comparison now = compare(last, reference, width, height);
            if (now.same_size && now.differing < best.differing) {
                best = now;
            }
            if (best.same_size && best.differing <= differing_blocks_allowed) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(child, SIGTERM);
    });
    fs::current_path(previous);
    if (rewrite != nullptr && last.width != 0) {
        const fs::path written = fs::path(rewrite) / shot.reference;
        stbi_write_png(written.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
    }
    ASSERT_NE(reference, nullptr);
    stbi_image_free(reference);
    ASSERT_TRUE(reached) << "the effect of the keys of step " << phases_done << " never showed in the window";
    EXPECT_TRUE(best.same_size) << "window " << last.width << " x " << last.height << ", reference " << width << " x "
                                << height;
    EXPECT_LE(best.differing, differing_blocks_allowed) << "the window differs from " << reference_file;
    if (::testing::Test::HasFailure() && last.width != 0) {
        const fs::path shown = folder.parent_path() / ("velmor-menu-shown-" + std::string(shot.reference));
        stbi_write_png(shown.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << shown;
    }
    fs::remove_all(folder);
}

// After setup, the launcher's Settings row (below Load ROM and Add-Ons)
// opens the General tab, and two tabs on is Controls; its list then has 31
// rows, the product's controller options above the page's own, the last of
// which the 31st Down reaches.
TEST(MenuScreenshots, TheControlsTabScrolledToItsLastRow) {
    Phase to_the_end;
    to_the_end.keys.assign(31, "Down");
    take({"controls",
          {{{"Down"}}, {{"Down"}}, {{"Return"}, 0.2}, {{"Next"}}, {{"Next"}}, to_the_end},
          "controls_end_reference.png"});
}

// A resolution chosen on the Graphics tab (the tab has the focus when it
// opens, the first row is below it; moving between a row's choices changes
// too little of the picture to wait on, so Left and Return go together) and
// left unapplied: the next tab asks whether to apply or discard it.
TEST(MenuScreenshots, TheUnappliedChangesQuestion) {
    take({"prompt",
          {{{"Down"}}, {{"Down"}}, {{"Return"}, 0.2}, {{"Next"}}, {{"Down"}}, {{"Left", "Return"}}, {{"Next"}, 0.05}},
          "unapplied_prompt_reference.png"});
}

} // namespace
