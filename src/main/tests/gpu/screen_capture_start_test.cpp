// The capture keys at the real program's window, pressed as X key events:
// F12 saves the window's picture (the launcher, as the window shows it) in
// the Pictures folder's "Velmor" and the status line says where, by the
// name this desktop gives the Pictures folder; Shift+F12 points at the
// desktop's own recorder and saves nothing; Ctrl+Shift+F12 saves the three
// report pictures in the dumps folder.
#include "../png_files.hpp"
#include "../test_files.hpp"
#include "live_input.hpp"
#include "picture_compare.hpp"
#include "program_run.hpp"
#include "settled_picture.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(ScreenCaptureStart, TheCaptureKeysSaveTheWindowsPictureAndTheReportPictures) {
    const quarn_test::TestFolder folder("screen-capture");
    const quarn_test::Program program(VELMOR_PROGRAM, folder.path());
    program.welcome();
    // The desktop names its Pictures folder in its user-dirs file.
    const fs::path config = folder.path() / "config";
    const fs::path pictures = folder.path() / "Bilder";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures.string() << "\"\n";
    quarn_test::LiveInput log(folder.path() / "live.txt", program.app_folder() / "quarn.log");
    log.start();
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());

    velmor_test::WindowPixels shown;
    const quarn_test::ProgramRun run =
        program.run({}, {{"QUARN_WINDOW_SIZE", "960x720"}, {"XDG_CONFIG_HOME", config.string()}}, [&](pid_t child) {
            const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
            ASSERT_TRUE(capture->found());
            shown = quarn_test::settled_picture(*capture, {}, 0, program.progress());
            keys.press_in(capture->window(), "F12");
            EXPECT_TRUE(log.wait_for("[status] Screenshot saved to Bilder/Velmor"));

            keys.chord_in(capture->window(), {"Shift_L"}, "F12");
            EXPECT_TRUE(log.wait_for("[status] Clips: record with your desktop's screen recorder"));

            keys.chord_in(capture->window(), {"Control_L", "Shift_L"}, "F12");
            // The terminal tells a key the program never saw from a report it
            // never finished: the key's line comes before any picture.
            EXPECT_TRUE(log.wait_for("[status] Bug report: saved to the dumps folder"))
                << quarn_test::read_text(folder.path() / "terminal.txt");
            EXPECT_TRUE(velmor_test::wait_until([&] {
                const std::vector<fs::path> reports = quarn_test::pngs_in(program.app_folder() / "dumps");
                return reports.size() == 3 && quarn_test::decode_png(reports.back()).width != 0;
            }));
            // The launcher's Exit, past Add-Ons and Settings.
            for (const char* key : {"Down", "Down", "Down", "Return"})
                keys.press_in(capture->window(), key);
        });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal.substr(run.terminal.size() > 3000 ? run.terminal.size() - 3000 : 0);

    const std::vector<fs::path> screenshots = quarn_test::pngs_in(pictures / "Velmor");
    ASSERT_EQ(screenshots.size(), 1u) << "Shift+F12 saves nothing";
    EXPECT_TRUE(std::regex_match(screenshots[0].filename().string(),
                                 std::regex(R"(Quarn \d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d\.png)")))
        << screenshots[0];
    const quarn_test::DecodedPng screenshot = quarn_test::decode_png(screenshots[0]);
    const quarn_test::Comparison like =
        quarn_test::compare(shown, screenshot.rgb.data(), screenshot.width, screenshot.height);
    EXPECT_TRUE(like.same_size) << screenshot.width << " x " << screenshot.height;
    EXPECT_LE(like.differing, quarn_test::differing_blocks_allowed);

    const std::vector<fs::path> reports = quarn_test::pngs_in(program.app_folder() / "dumps");
    ASSERT_TRUE(quarn_test::are_report_pictures(reports));
    EXPECT_EQ(quarn_test::decode_png(reports[1]).width, screenshot.width);
}

} // namespace
