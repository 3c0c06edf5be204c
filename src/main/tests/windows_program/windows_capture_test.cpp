// The Windows program's own services at its window under Wine, given as X
// events: the capture keys save the window's picture in the Pictures
// folder's "Velmor" (as the screen shows it) and say where, point at the
// game bar for clips, and save the three report pictures in the dumps
// folder; a file dragged onto the window from a folder named outside ASCII
// arrives under its own name.
#include "../gpu/x_keys.hpp"
#include "../png_files.hpp"
#include "../gpu/window_close.hpp"
#include "windows_program.hpp"
#include "x_file_drop.hpp"

#include <velmor_test/waits.hpp>
#include <velmor_test/zip_writer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using velmor_test::WindowsProgram;

std::string read_file(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST_F(WindowsProgram, TheCaptureKeysSaveTheWindowsPictureAndTheReportPictures) {
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    start();
    const auto launcher = launcher_window();
    ASSERT_TRUE(launcher);
    const velmor_test::WindowPixels shown = launcher->pixels();

    keys.press_in(launcher->window(), "F12");
    ASSERT_TRUE(wait_for_log("[status] Screenshot saved to Pictures\\Velmor")) << output();
    std::smatch saved;
    const std::string log = read_file(log_file_);
    ASSERT_TRUE(std::regex_search(
        log, saved, std::regex(R"(\[capture\] screenshot (.*\\Quarn \d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d\.png)\r?\n)")))
        << log;
    const fs::path screenshot_file = velmor_test::linux_path(saved[1].str());
    const quarn_test::DecodedPng screenshot = quarn_test::decode_png(screenshot_file);
    std::error_code ignored;
    fs::remove(screenshot_file, ignored);
    const quarn_test::Comparison like =
        quarn_test::compare(shown, screenshot.rgb.data(), screenshot.width, screenshot.height);
    EXPECT_TRUE(like.same_size) << screenshot_file << ": " << screenshot.width << " x " << screenshot.height;
    EXPECT_LE(like.differing, quarn_test::differing_blocks_allowed);

    keys.chord_in(launcher->window(), {"Shift_L"}, "F12");
    EXPECT_TRUE(wait_for_log("[status] Clips: use the Xbox Game Bar (Windows key + Alt + R)")) << output();

    keys.chord_in(launcher->window(), {"Control_L", "Shift_L"}, "F12");
    EXPECT_TRUE(wait_for_log("[status] Bug report: saved to the dumps folder")) << output();
    EXPECT_TRUE(velmor_test::wait_until([&] {
        const std::vector<fs::path> reports = quarn_test::pngs_in(folder_ / "dumps");
        return reports.size() == 3 && quarn_test::decode_png(reports.back()).width == screenshot.width;
    })) << output();
    const std::vector<fs::path> reports = quarn_test::pngs_in(folder_ / "dumps");
    ASSERT_TRUE(quarn_test::are_report_pictures(reports));

    ASSERT_TRUE(quarn_test::close_window(launcher->window()));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

// A texture pack dropped on the launcher is installed as a mod: the file
// reaches the mods folder under the name it has in the folder it came
// from.
TEST_F(WindowsProgram, AFileDroppedFromAFolderNamedOutsideAsciiArrivesUnderItsOwnName) {
    const fs::path pack = beside_ / "Stadion Gr\xC3\xBCn \xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB5.ltz";
    fs::create_directories(beside_);
    velmor_test::write_zip_file(pack, {{"lantern.json", {'{', '}'}}});
    start();
    const auto launcher = launcher_window();
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(velmor_test::drop_file_on(launcher->window(), pack)) << output();
    EXPECT_TRUE(velmor_test::wait_until([&] { return fs::exists(folder_ / "mods" / pack.filename()); })) << output();
    ASSERT_TRUE(quarn_test::close_window(launcher->window()));
    EXPECT_EQ(wait_for_end(), 0) << output();
}

} // namespace
