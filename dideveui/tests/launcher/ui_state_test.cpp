// The shown-context list and its misuses, the menu-action keys, and the
// launcher's rows.
#include "launcher_test_support.hpp"

#include <dideveui/launcher_menu.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>
#include <divederirid/game_status.hpp>
#include <document/document.hpp>
#include <velmor_test/chooser_keys.hpp>
#include <velmor_test/waits.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace dideveui;
using dideveui_test::main_context;
using dideveui_test::subtree_text;

// A misuse is a program error: it is logged, and no box waits for a user
// while the UI lock is held (that would stop every frame, and under a
// display this test would never end).
TEST(UiState, ShowingTwiceAndHidingUnshownAreLoggedAndTheListStaysConsistent) {
    main_context();
    ContextId context = create_context();
    testing::internal::CaptureStdout();
    show_context(context, "");
    show_context(context, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR] Attemped to show the same context twice\n");
    EXPECT_TRUE(is_context_shown(context));
    EXPECT_TRUE(context.get_document()->is_shown());

    hide_context(context);
    EXPECT_FALSE(is_context_shown(context)) << "one hide removes both entries";

    show_context(context, "");
    hide_all_contexts();
    testing::internal::CaptureStdout();
    hide_context(context);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR] Attemped to hide a context that isn't shown\n");
    EXPECT_FALSE(context.get_document()->is_shown());
    destroy_context(context);
}

TEST(UiState, MenuKeysStandForTheirActions) {
    struct Case {
        doc::Key key;
        MenuAction action;
        dideveinput::GameInput input;
    };
    using dideveinput::GameInput;
    const Case cases[] = {
        {doc::Key::Return, MenuAction::Accept, GameInput::ACCEPT_MENU},
        {doc::letter_key('f'), MenuAction::Apply, GameInput::APPLY_MENU},
        {doc::function_key(15), MenuAction::Back, GameInput::BACK_MENU},
        {doc::Key::Backspace, MenuAction::Back, GameInput::BACK_MENU},
        {doc::Key::Escape, MenuAction::ToggleMenu, GameInput::TOGGLE_MENU},
        {doc::function_key(16), MenuAction::TabLeft, GameInput::TAB_LEFT_MENU},
        {doc::Key::PageUp, MenuAction::TabLeft, GameInput::TAB_LEFT_MENU},
        {doc::function_key(17), MenuAction::TabRight, GameInput::TAB_RIGHT_MENU},
        {doc::Key::PageDown, MenuAction::TabRight, GameInput::TAB_RIGHT_MENU},
        {doc::letter_key('g'), MenuAction::None, GameInput::COUNT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menu_action_mapping::menu_action_from_rml_key(c.key), c.action) << int(c.key);
        EXPECT_EQ(menu_action_mapping::game_input_from_menu_action(c.action), c.input) << int(c.key);
    }
    for (int scancode : {SDL_SCANCODE_F15, SDL_SCANCODE_F16, SDL_SCANCODE_F17})
        EXPECT_TRUE(menu_action_mapping::is_sdl_input_fake_mapped(scancode));
    EXPECT_FALSE(menu_action_mapping::is_sdl_input_fake_mapped(SDL_SCANCODE_F14));
    EXPECT_FALSE(menu_action_mapping::is_sdl_input_fake_mapped(SDL_SCANCODE_RETURN));
}

// The launcher as the UI's start builds it; each test gives it a new row
// column.
struct LauncherRows : ::testing::Test {
    void SetUp() override {
        launcher = dideveui_test::ensure_launcher();
        context = get_launcher_context_id();
    }

    GameOptionsMenu* rows(const std::string& game_id, GameOptionsMenuLayout layout) {
        context.open();
        GameOptionsMenu* menu = launcher->init_game_options_menu(game_id, "mods-" + game_id, "Test Game", {}, layout);
        menu->add_default_options();
        context.close();
        dideveui_test::frame(context);
        return menu;
    }
    void press(GameOption* option) {
        context.open();
        option->get_base()->click();
        context.close();
    }
    std::string title(GameOption* option) {
        context.open();
        std::string text = option->get_title();
        context.close();
        return text;
    }

    ContextId context;
    LauncherMenu* launcher = nullptr;
};

TEST_F(LauncherRows, WithoutAStoredRomTheRowsAreUpperCaseAndTheFirstLoadsARom) {
    GameOptionsMenu* menu = rows("no-such-game", GameOptionsMenuLayout::Center);
    std::vector<std::string> titles;
    for (GameOption* option : menu->get_options())
        titles.push_back(subtree_text(option->get_base()));
    const std::vector<std::string> expected{"LOAD ROM", "CONTROLS", "SETTINGS", "MODS", "EXIT"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(menu->get_start_option(), menu->get_options().front());
    EXPECT_EQ(context.get_autofocus_element(), menu->get_start_option());
    EXPECT_EQ(get_game_mod_id(), "mods-no-such-game");
    const std::string launcher_text = subtree_text(launcher->get_base());
    EXPECT_NE(launcher_text.find("Velmor Test"), std::string::npos) << "the program's name is the title";
}

TEST_F(LauncherRows, ALeftLayoutSitsAtTheLeftEdgeWithLeftAlignedTitles) {
    GameOptionsMenu* menu = rows("no-such-game", GameOptionsMenuLayout::Left);
    doc::Rect column = menu->get_base()->absolute_border_box();
    doc::Rect holder = menu->get_base()->parent()->absolute_border_box();
    EXPECT_FLOAT_EQ(column.x - holder.x, 24);
    doc::Rect row = menu->get_options()[1]->get_base()->absolute_border_box();
    doc::Rect label = menu->get_options()[1]->get_base()->children().front()->absolute_border_box();
    EXPECT_FLOAT_EQ(label.x, row.x + 24) << "the title starts after the row's padding";
}

// Pressing the start row twice (a double click, a held Accept) starts the
// game once: a second start would change the running game's mode under it.
// The ROM is chosen in GTK's chooser, answered by keys on the test's
// display. GTK keeps what it made until the process ends, so the scenario
// runs in a process of its own that ends without the leak check, its exit
// status naming the first step that went wrong.
int choose_a_rom_then_start_twice(LauncherRows& fixture) {
    ContextId context = fixture.context;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-launcher-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    dideve::register_config_path(folder);
    std::ofstream(folder / "game.z64") << "any file: the application's check accepts it";
    set_rom_import([](const std::filesystem::path&, const std::string&) { return dideve::RomValidationError::Good; },
                   nullptr);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);

    GameOptionsMenu* menu = fixture.rows("no-such-game", GameOptionsMenuLayout::Center);
    GameOption* start = menu->get_start_option();
    if (fixture.title(start) != "Load ROM")
        return 10;
    divederirid::set_game_status(divederirid::GameStatus::None);
    fixture.press(start);
    if (!velmor_test::answer_chooser("Load ROM - " + programconfig::get_program_name(), (folder / "game.z64").string()))
        return 11;
    if (!velmor_test::wait_until([&] { return fixture.title(start) == "Start Game"; }))
        return 12;
    dideveui_test::frame(context);
    if (subtree_text(start->get_base()) != "START GAME")
        return 13;
    if (divederirid::is_game_started())
        return 14; // choosing the ROM does not start the game

    show_context(context, "");
    fixture.press(start);
    if (!divederirid::is_game_started() || is_context_shown(context))
        return 15; // the game's start hides the launcher
    show_context(context, "");
    fixture.press(start);
    if (!is_context_shown(context))
        return 16; // the second press starts nothing
    std::filesystem::remove_all(folder);
    return 0;
}

TEST_F(LauncherRows, AChosenRomRetitlesTheStartRowAndStartingTwiceStartsOnce) {
    EXPECT_EXIT(std::_Exit(choose_a_rom_then_start_twice(*this)), ::testing::ExitedWithCode(0), "");
}

} // namespace
