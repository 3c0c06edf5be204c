// The Export screen by keyboard and controller: what it offers with and
// without the 2026 season, the shortcuts and extras it writes, the hint
// line, and its way back into the setup.
#include "export_environment.hpp"
#include "export_screen_parts.hpp"
#include "menu_input_support.hpp"
#include "neighbours.hpp"
#include "ui_test_support.hpp"

#include <setup/export_rom.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_prompt.hpp>
#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace dideveui_test;
using quarn::cart::export_screen_parts;

dideve::config::Config& options() { return dideveui::config::get_config("export"); }
// Throws if the option holds another type, so it serves the kind and the rosters but not the
// extras, which are booleans.
uint32_t option_kind(const std::string& key) { return std::get<uint32_t>(options().get_option_value(key)); }
bool option_on(const std::string& key) { return std::get<bool>(options().get_option_value(key)); }

bool shown(const dideveui::Element* element) { return element->get_base()->is_visible(); }

std::string text_of(const dideveui::Element* element) { return subtree_text(element->get_base()); }

// Keeps the screen's order from left to right, which is not the order of the values: 3 is Lite:
// Arcade, 1 Lite: Season, 0 Full, 4 Original 1999 and 2 Custom.
std::vector<uint32_t> shown_kinds() {
    std::vector<uint32_t> values;
    for (const auto& kind : export_screen_parts().kinds) {
        if (shown(kind.button))
            values.push_back(kind.value);
    }
    return values;
}

// The focus is read with the screen's context open, and the context is closed again before
// returning so that the frames and key presses that follow can open it themselves.
dideveui::Element* focused() {
    dideveui::ContextId context = export_screen_parts().context;
    context.open();
    dideveui::Element* element = context.get_focused_element();
    context.close();
    return element;
}

// The settings and the recorded neighbours live as long as the process, so SetUp writes the
// season, the kind and the rosters anew, and TearDown closes the screen and turns the season off
// for the tests of other files.
class ExportScreen : public testing::Test {
protected:
    void SetUp() override {
        main_context();
        // The UI's frame also draws the prompt and the Settings window,
        // which must exist. SDL stays up for the process, as in the program.
        static dideveui_test::MenuInputScope* const scope = [] {
            // Runs once, in the first test to get here. The scope is never deleted, which is what
            // keeps SDL up between tests.
            dideveui::init_prompt_context();
            dideveui::config::init_modal();
            return new MenuInputScope();
        }();
        input = scope;
        use_season(true);
        options().update_option_value("export_preset", uint32_t{0});
        options().update_option_value("export_rosters", uint32_t{0});
    }

    // A frame after closing lets the UI act on it before the next test opens the screen again.
    void TearDown() override {
        quarn::export_screen_close();
        frame();
        use_season(false);
    }

    // Two settings that must agree: the season's content on the export's side and, as its
    // opposite, the game's original teams on the content's side. The inner block lets go of the
    // first mutex before the second is taken, so the two are never held together.
    static void use_season(bool on) {
        {
            std::lock_guard lock(export_test::recorded().mutex);
            export_test::recorded().season_content = on;
        }
        std::lock_guard lock(content_test::neighbours().mutex);
        content_test::neighbours().original = !on;
    }

    void frame() { ui_frame(); }

    // Draws one frame after opening, because focus and text are read from the UI as it stands
    // after an update.
    void open(const std::string& note = "") {
        quarn::export_screen_open_with(note);
        frame();
    }

    MenuInputScope* input = nullptr;
};

TEST_F(ExportScreen, WithTheSeasonItOffersFourKindsAndTheRosters) {
    // Stores a kind that the season does not offer; opening the screen must replace it with Full,
    // not just hide its button.
    options().update_option_value("export_preset", uint32_t{4});
    quarn::export_screen_open();
    frame();
    EXPECT_EQ(option_kind("export_preset"), 0u) << "Original 1999 is not offered with the season";
    EXPECT_EQ(shown_kinds(), (std::vector<uint32_t>{3, 1, 0, 2}));
    EXPECT_TRUE(shown(export_screen_parts().rosters_row));
    EXPECT_EQ(focused(), export_screen_parts().full);
    EXPECT_EQ(
        text_of(export_screen_parts().intro),
        "A .z64 with your rosters, art and uniforms built in, saved to Downloads. Its name says which kind it is.");
}

TEST_F(ExportScreen, WithTheGamesOwnTeamsOnlyOriginalAndCustomShow) {
    use_season(false);
    open();
    EXPECT_EQ(option_kind("export_preset"), 4u) << "a stored Full becomes Original 1999";
    EXPECT_EQ(shown_kinds(), (std::vector<uint32_t>{4, 2}));
    EXPECT_FALSE(shown(export_screen_parts().rosters_row));
    for (const char* key : {"export_teams32", "export_season", "export_uniforms", "export_picker"})
        EXPECT_FALSE(option_on(key)) << key;
    // The fourth entry is Original 1999: the three kinds before it need the season and are hidden
    // now.
    EXPECT_EQ(focused(), export_screen_parts().kinds[3].button);
}

// From Full, two steps left reach Lite: Arcade; the hint line says what
// each focused kind is, and Accept applies it.
TEST_F(ExportScreen, KeysAndButtonsChooseAKindThatSetsItsExtras) {
    for (const Device device : devices) {
        // The pass before left Lite: Arcade chosen, so each device starts again from Full.
        options().update_option_value("export_preset", uint32_t{0});
        open();
        ASSERT_EQ(focused(), export_screen_parts().full) << name_of(device);
        EXPECT_EQ(text_of(export_screen_parts().hint),
                  "Everything. On a real N64 the 2026 season needs an Expansion Pak.")
            << name_of(device);
        // The first step reaches Lite: Season and the second Lite: Arcade. Moving the focus
        // changes the hint; the kind is checked after Accept.
        press_menu(Menu::Left, device, input->pad());
        EXPECT_EQ(text_of(export_screen_parts().hint), "The 2026 season, with 2026 home and away uniforms. Any N64.")
            << name_of(device);
        press_menu(Menu::Left, device, input->pad());
        press_menu(Menu::Accept, device, input->pad());
        EXPECT_EQ(option_kind("export_preset"), 3u) << name_of(device);
        for (const auto& extra : export_screen_parts().extras) {
            // Lite: Arcade turns on every extra but these two, whatever was set before, and the
            // label beside each must agree with the stored option.
            const bool off = extra.key == "export_season" || extra.key == "export_opponent";
            EXPECT_EQ(option_on(extra.key), !off) << name_of(device) << " " << extra.key;
            EXPECT_EQ(text_of(extra.state), off ? "OFF" : "ON") << name_of(device) << " " << extra.key;
        }
        quarn::export_screen_close();
        frame();
    }
}

// Down keeps the column: from Full through the rosters' 2026 Season to the
// extras' Every Uniform.
TEST_F(ExportScreen, FlippingAnExtraKeepsTheKind) {
    open();
    press_key(SDLK_DOWN);
    EXPECT_EQ(focused(), export_screen_parts().rosters[1].button);
    press_key(SDLK_DOWN);
    ASSERT_EQ(focused(), export_screen_parts().extras[2].button);
    EXPECT_EQ(text_of(export_screen_parts().hint),
              "Every uniform set the app has (alternates, throwbacks) for the Uniform Picker. Off: each team's 2026 "
              "and 1999 home and away, which leaves a plain N64 room for the 2026 season.");
    // Only the extra's own option and label change; the chosen kind is not switched to Custom.
    press_key(SDLK_RETURN);
    EXPECT_FALSE(option_on("export_uniforms"));
    EXPECT_EQ(text_of(export_screen_parts().extras[2].state), "OFF");
    EXPECT_EQ(option_kind("export_preset"), 0u) << "Full stays chosen with the extra off";
}

TEST_F(ExportScreen, TheCustomRostersOpenTheCrews) {
    open();
    // Down from Full lands on the 2026 Season rosters, and Right moves on to the custom ones.
    press_menu(Menu::Down, Device::Controller, input->pad());
    press_menu(Menu::Right, Device::Controller, input->pad());
    ASSERT_EQ(focused(), export_screen_parts().rosters[2].button);
    EXPECT_EQ(text_of(export_screen_parts().hint),
              "This week's lineups with your Davezi Devo crews. Opens the Davezi Devo in your browser.");
    press_menu(Menu::Accept, Device::Controller, input->pad());
    EXPECT_EQ(option_kind("export_rosters"), 2u);
    // Locked only after the key presses: opening the crews calls a neighbour that takes this same
    // mutex, so holding it earlier would deadlock.
    std::lock_guard lock(export_test::recorded().mutex);
    EXPECT_EQ(export_test::recorded().roster_rooms, 1);
    // The record outlives the test, so the count goes back to zero for a repeated run.
    export_test::recorded().roster_rooms = 0;
}

TEST_F(ExportScreen, ASecondOpenKeepsTheFirstNote) {
    // The note is put in front of the standing text. The second open comes while the screen is
    // still shown, and its note is dropped.
    open("Full needs an Expansion Pak (a flash cart can't add memory). Lite fits a plain N64.");
    const std::string intro = text_of(export_screen_parts().intro);
    EXPECT_EQ(intro,
              "Full needs an Expansion Pak (a flash cart can't add memory). Lite fits a plain N64. A .z64 "
              "with your rosters, art and uniforms built in, saved to Downloads. Its name says which kind it is.");
    open("Another note");
    EXPECT_EQ(text_of(export_screen_parts().intro), intro);
}

TEST_F(ExportScreen, BackFromTheSetupReturnsThroughItsHandlerOnce) {
    for (const Device device : devices) {
        // Counted anew for each device, so a handler left over from the pass before cannot add to
        // these.
        int backs = 0;
        int exports = 0;
        quarn::export_screen_open_for_setup(
            "", [&] { ++backs; }, [&] { ++exports; });
        frame();
        // SetUp stored Full, which the setup replaces with Lite: Season.
        EXPECT_EQ(option_kind("export_preset"), 1u) << "a first-run export starts from Lite: Season";
        press_menu(Menu::Back, device, input->pad());
        EXPECT_EQ(backs, 1) << name_of(device);
        EXPECT_EQ(exports, 0) << name_of(device);
        EXPECT_FALSE(dideveui::is_context_shown(export_screen_parts().context)) << name_of(device);

        // Without the setup, Back only hides the screen.
        open();
        press_menu(Menu::Back, device, input->pad());
        // Still one: the handler belongs to a single opening and must not run when the screen was
        // opened without the setup.
        EXPECT_EQ(backs, 1) << name_of(device);
        EXPECT_FALSE(dideveui::is_context_shown(export_screen_parts().context)) << name_of(device);
    }
}

// Export starts the game; the export waits for 60 ticks of a running game
// with its console RAM known, and ticks under an open prompt do not count.
TEST_F(ExportScreen, ExportWaitsForSixtyTicksOfTheRunningGameOutsidePrompts) {
    // The folder is emptied first because the test takes any file in it as a sign that the export
    // ran.
    const std::filesystem::path out = export_test::folder() / "pending";
    std::filesystem::remove_all(out);
    export_test::export_into(out);
    // 0x200000 words of four bytes are 8 MB, the console's RAM with an Expansion Pak. Using words
    // keeps the buffer aligned for readers of 32-bit values.
    std::vector<uint32_t> ram(0x200000);
    open();
    // At most six steps, so a focus that never arrives fails the check below and does not loop for
    // ever. Down may end on the button beside Export, which is why Right follows.
    for (int step = 0; step < 6 && focused() != export_screen_parts().export_button; ++step)
        press_key(SDLK_DOWN);
    press_key(SDLK_RIGHT);
    ASSERT_EQ(focused(), export_screen_parts().export_button);
    press_key(SDLK_RETURN);
    EXPECT_TRUE(divederirid::is_game_started()) << "Export starts the game";
    EXPECT_FALSE(dideveui::is_context_shown(export_screen_parts().context));

    const auto exported = [&] { return !std::filesystem::is_empty(out); };
    // These ten ticks must not count. If they did, the export would come ten ticks early and the
    // check at 59 would fail.
    for (int tick = 0; tick < 10; ++tick)
        quarn::export_update();
    EXPECT_FALSE(exported()) << "no console RAM yet";
    {
        std::lock_guard lock(export_test::recorded().mutex);
        export_test::recorded().rdram = reinterpret_cast<uint8_t*>(ram.data());
    }
    for (int tick = 0; tick < 30; ++tick)
        quarn::export_update();
    dideveui::open_info_prompt(
        "Other", "A prompt of its own", "OK", [] {}, dideveui::ButtonStyle::Secondary);
    frame();
    // With 30 ticks counted so far, 40 more would pass 60 if ticks under a prompt counted.
    for (int tick = 0; tick < 40; ++tick)
        quarn::export_update();
    EXPECT_FALSE(exported()) << "ticks under a prompt wait";
    dideveui::close_prompt();
    frame();
    // 30 before the prompt and 29 now make 59, one short of the export.
    for (int tick = 0; tick < 29; ++tick)
        quarn::export_update();
    EXPECT_FALSE(exported()) << "59 ticks counted";
    quarn::export_update();
    EXPECT_TRUE(exported()) << "the 60th tick exports";
    EXPECT_TRUE(dideveui::is_prompt_open()) << "the result is told in a prompt";

    dideveui::close_prompt();
    frame();
    // Puts the shared state back. `ram` is freed when the test ends, so the recorded pointer must
    // be cleared before that or a later test would read freed memory.
    divederirid::set_game_status(divederirid::GameStatus::None);
    std::lock_guard lock(export_test::recorded().mutex);
    export_test::recorded().rdram = nullptr;
}

TEST_F(ExportScreen, ALiteChosenBeforeStaysForTheSetup) {
    // Lite: Arcade is a Lite kind already, so opening for the setup keeps it, where a stored Full
    // becomes Lite: Season.
    options().update_option_value("export_preset", uint32_t{3});
    quarn::export_screen_open_for_setup(
        "", [] {}, [] {});
    frame();
    EXPECT_EQ(option_kind("export_preset"), 3u);
}

} // namespace
