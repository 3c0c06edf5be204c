// A code mod builds UI of its own in the running program. Enabled in the
// mods folder, it takes the place of the routine that loads the front end's
// overlay, which the game's start calls; there it makes two textures, a
// shown context with a button covered by an image view of the first and a
// click callback. The window shows the first texture, a click on it reaches
// the mod's callback on the game's side, and the callback switches the image
// to the second texture. The test game draws no frame of its own, so a
// second mod has the renderer present at every retrace; the UI is drawn, and
// gets its input, with each present.
#include "../function_address.hpp"
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"
#include "x_keys.hpp"

#include <boot/functions.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <quarn/product.hpp>

#include <ui_mod_imports.hpp>
#include <velmor_test/mod_code_fixture.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using quarn_test::Program;

namespace {

const std::string main_loaded = "[quarn] loaded main (ROM 0x2FC20 -> 0x80248F00)";

constexpr velmor_test::WindowPixels::Color magenta{255, 0, 255};
constexpr velmor_test::WindowPixels::Color green{0, 255, 0};

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void write_code_mod(const fs::path& mods, const std::string& id, const velmor_test::ModCodeFixture& code) {
    write_text(mods / id / "mod.json", R"({"game_id": "quarn2026", "id": ")" + id + R"(", "display_name": ")" + id +
                                           R"(", "version": "1.0.0", "authors": ["Tester"], )"
                                           R"("minimum_dideve_version": "0.0.0"})");
    quarn_test::write_bytes(mods / id / "mod_syms.bin", code.symbol_file());
    quarn_test::write_bytes(mods / id / "mod_binary.bin", code.binary());
}

bool near(velmor_test::WindowPixels::Color seen, velmor_test::WindowPixels::Color expected) {
    return std::abs(seen.r - expected.r) <= 8 && std::abs(seen.g - expected.g) <= 8 &&
           std::abs(seen.b - expected.b) <= 8;
}

struct Point {
    uint32_t x;
    uint32_t y;
};

// The middle of the part of the window that shows `colour`, once it shows
// it over at least a hundredth of the window, within the patient bound.
std::optional<Point> wait_for(const velmor_test::WindowCapture& capture, velmor_test::WindowPixels::Color colour) {
    velmor_test::Watchdog patience;
    while (patience.moving()) {
        const velmor_test::WindowPixels pixels = capture.pixels();
        uint32_t count = 0;
        Point low{pixels.width, pixels.height};
        Point high{0, 0};
        for (uint32_t y = 0; y < pixels.height; y++) {
            for (uint32_t x = 0; x < pixels.width; x++) {
                if (near(pixels.at(x, y), colour)) {
                    count++;
                    low = {std::min(low.x, x), std::min(low.y, y)};
                    high = {std::max(high.x, x), std::max(high.y, y)};
                }
            }
        }
        if (count != 0 && count >= pixels.width * pixels.height / 100) {
            return Point{(low.x + high.x) / 2, (low.y + high.y) / 2};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

TEST(ProgramModUi, AModsUiShowsItsTextureAndItsCallbackAnswersAClick) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-mod-ui-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Program program(VELMOR_TEST_PROGRAM, folder);
    quarn_test::write_bytes(folder / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(
        program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    velmor_test::ModCodeFixture ui(velmor_test::MipsElf(UI_MOD_FIXTURE), {});
    for (const char* name : ui_mod_fixture::imports) {
        ui.add_import("*", name);
    }
    ui.add_replacement("ui_mod_frame", main_segment::section_rom, quarn_test::address_of(load_overlay_b));
    velmor_test::ModCodeFixture updates(velmor_test::MipsElf(std::string(MIPS_FIXTURES) + "/screen_updates_mod.elf"),
                                        {});
    updates.add_replacement("screen_updates_tick", boot::section_rom,
                            quarn_test::address_of(func_80002D00, boot::section().functions));
    const fs::path mods = program.app_folder() / "mods";
    write_code_mod(mods, "ui_mod", ui);
    write_code_mod(mods, "screen_updates", updates);
    write_text(program.app_folder() / "mods.json", R"({"enabled_mods": ["ui_mod", "screen_updates"]})");

    // The renderer shows console memory in place of drawn frames (the
    // developer's F3), so that a change of the video registers alone makes
    // it present.
    write_text(program.app_folder() / "graphics.json", R"({"developer_mode": true})");

    const fs::path log_path = program.app_folder() / "quarn.log";
    bool showed_first = false;
    bool showed_second = false;
    const auto run = program.run({"--game", "quarn2026"}, {}, [&](pid_t child) {
        std::unique_ptr<velmor_test::WindowCapture> capture;
        velmor_test::wait_until(
            [&] {
                auto found = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                if (found->found())
                    capture = std::move(found);
                return capture != nullptr;
            },
            program.progress());
        // The game runs once its main segment is loaded; the mod, in place of
        // the front end's load that follows, builds its UI, which the
        // picture then shows.
        velmor_test::wait_until([&] { return quarn_test::read_text(log_path).find(main_loaded) != std::string::npos; },
                                program.progress());
        quarn_test::XKeys keys;
        if (!capture || !keys.connected()) {
            ::kill(child, SIGTERM);
            return;
        }
        keys.press_in(capture->window(), "F3");
        const std::optional<Point> first = wait_for(*capture, magenta);
        showed_first = first.has_value();
        if (first) {
            keys.click_in(capture->window(), int(first->x), int(first->y));
            showed_second = wait_for(*capture, green).has_value();
        }
        ::kill(child, SIGTERM);
    });
    EXPECT_TRUE(showed_first) << "the window shows the mod's first texture\n" << run.terminal;
    EXPECT_TRUE(showed_second) << "the click reached the mod's callback\n" << run.terminal;
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_EQ(run.terminal.find("[ERROR]"), std::string::npos) << run.terminal;
    fs::remove_all(folder);
}

} // namespace
