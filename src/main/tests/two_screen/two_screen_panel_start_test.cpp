// The two-screen panel in the program's renderer: the renderer context the
// program makes hands the UI's hooks to the renderer, and the second screen
// shows the panel the two-screen view sets, where its movers put it, under
// the X server on the CPU Vulkan driver; then the two-screen mode, wired as
// the program wires it, turns on with a reported second screen, shows its
// title page there and turns off when the screen goes. Runs once in a
// process of its own.
#include "presentation_fixture.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/settings_services.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/ds_panel.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/renderer.hpp>
#include <lantern/common/lantern_statistics.hpp>
#include <lantern/frames/lantern_second_screen.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_taps.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using lantern_test::CapturedWindow;
using lantern_test::Color;

constexpr Color red{255, 0, 0};

// The validation layer reports on the program's own Vulkan instance in the
// output, which is held while the renderer runs and shown when anything
// failed.
class ProgramOutput {
public:
    ProgramOutput() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~ProgramOutput() {
        const std::string text = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(text.find("Validation Error"), std::string::npos);
        if (testing::Test::HasFailure()) {
            std::fputs(text.c_str(), stdout);
        }
    }
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;
};

TEST(TwoScreenPanel, TheProgramsRendererShowsThePanelOnTheSecondScreen) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-two-screen-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    dideveui::programconfig::set_program_name(quarn::program_name);
    dideve::register_config_path(folder);
    quarn::init_config();
    dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");

    CapturedWindow main;
    main.open("Velmor two screens", 640, 480);
    CapturedWindow second;
    second.open("Velmor second screen", 640, 480);
    ASSERT_FALSE(HasFatalFailure());

    std::optional<ProgramOutput> output(std::in_place);
    std::vector<uint8_t> rdram(8 * 1024 * 1024);
    auto context = quarn::create_render_context(rdram.data(), {main.window}, false);
    ASSERT_TRUE(context->valid());
    EXPECT_EQ(quarn_ds_second_hook.load(), &dideveui::ds_draw_hook);

    ASSERT_EQ(quarn_ds_set_window({second.window}), 0);
    quarn_ds_mode = 2;
    dideveui::ds_panel_set("<div id=\"b0\" style=\"position:absolute;width:25%;height:25%;"
                           "background-color:#ff0000;\"></div>");
    const dideveui::DsMover mover{true, 0.5f, 0.5f};
    dideveui::ds_panel_move(&mover, 1);
    // A 320 x 240 picture of black, 1 MB into console RAM.
    const uint32_t video[14] = {0x311E, 0x100000 + 640, 320,        0x20D,      0,          0x03E52239, 0x20D,
                                0xC15,  0x0C150C15,     0x006C02EC, 0x002501FF, 0x000E0204, 0x200,      0x400};
    std::memcpy(divederirid::renderer::get_vi_regs(), video, sizeof(video));
    // The program presents early: a frame is shown once its display list
    // has run, here the renderer's stand-in frame of one fill.
    context->update_screen();
    context->send_dummy_workload(0x100000);

    // The square, a quarter of the screen each way, from the middle on.
    const velmor_test::WindowPixels pixels = second.expectShowing({{400, 300, red}});
    ASSERT_EQ(pixels.width, 640u);
    EXPECT_NE(pixels.at(100, 100), red);
    EXPECT_NE(pixels.at(500, 380), red);

    // The present thread lets the window go at its next frame. Under load
    // that frame may come after the hand-over's one second; the clearing is
    // asked for again then, as a caller that must not destroy a window still
    // in use does, for as long as the patient bound lasts.
    const auto until_let_go = [&](auto take_back) {
        bool let_go = false;
        velmor_test::Watchdog patience;
        while (!let_go && patience.moving()) {
            auto cleared = std::async(std::launch::async, take_back);
            while (cleared.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
                context->send_dummy_workload(0x100000);
            }
            let_go = cleared.get();
        }
        return let_go;
    };
    // Where the renderer's threads wait when the present thread never came.
    const auto phase = [](int thread) {
        const char* name = Lantern::statistics().watchPhase[thread].load();
        return std::string(name != nullptr ? name : "none");
    };
    EXPECT_TRUE(until_let_go([] { return quarn_ds_set_window({}) == 0; }))
        << "present thread: " << phase(1) << ", render thread: " << phase(2);

    // The two-screen mode as the program starts it: wired when the window
    // exists, on at the next tick once a second screen is reported (the
    // setting is on by default), with the title page as the panel before
    // the game has started.
    quarn::ds_window_created(main.window);
    EXPECT_TRUE(quarn::ds_second_screen(second.window, nullptr, 640, 480));
    quarn::ds_update(main.window);
    ASSERT_TRUE(quarn_ds_active());
    quarn_ds_mode = 2;
    context->send_dummy_workload(0x100000);
    // The panel's ground, #020712, fills the window around the title's
    // yellow capitals; the renderer may round the dark ground by a step.
    const auto near = [](Color color, Color want) {
        return std::abs(color.r - want.r) <= 3 && std::abs(color.g - want.g) <= 3 && std::abs(color.b - want.b) <= 3;
    };
    const Color ground{2, 7, 18};
    const auto title_shown = [&](const velmor_test::WindowPixels& shown) {
        if (shown.width != 640 || !near(shown.at(10, 10), ground) || !near(shown.at(10, 470), ground) ||
            !near(shown.at(320, 120), ground)) {
            return false;
        }
        // The title line: 190 units high from 530 of 1080, rows 236 to 319.
        int yellow = 0;
        for (uint32_t y = 236; y < 319; y++) {
            for (uint32_t x = 0; x < 640; x++) {
                const Color c = shown.at(x, y);
                yellow += c.r > 200 && c.g > 170 && c.b < 80 ? 1 : 0;
            }
        }
        return yellow > 500;
    };
    const velmor_test::WindowPixels title = second.pixelsWhen([&](const velmor_test::WindowPixels& shown) {
        context->send_dummy_workload(0x100000);
        return title_shown(shown);
    });
    EXPECT_TRUE(title_shown(title)) << "the title page on the second screen";

    // The screen goes: the mode turns off and the window is let go.
    EXPECT_TRUE(until_let_go([&] { return quarn::ds_second_screen(nullptr, nullptr, 0, 0); }))
        << "present thread: " << phase(1) << ", render thread: " << phase(2);
    EXPECT_FALSE(quarn_ds_active());
    EXPECT_EQ(quarn_ds_mode.load(), 0);
    context->shutdown();
    context.reset();
    EXPECT_EQ(quarn_ds_second_hook.load(), nullptr) << "the UI's end takes its hook back";
    output.reset();
    second.close();
    main.close();
    SDL_Quit();
    fs::remove_all(folder);
}

} // namespace
