// The game mode list over the launcher: its cards, going back and
// choosing a mode.
#include "launcher_test_support.hpp"

#include <dideveui/game_mode_menu.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/current_game.hpp>
#include <divederirid/game_status.hpp>
#include <document/context.hpp>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace dideveui;
using dideveui_test::main_context;
using dideveui_test::subtree_text;

// Exercises the launcher's mode list through a live UI context, from opening it to the state left
// behind by a card. The fixture builds the row column and shows the launcher; each test then swaps
// in the list with open_list and acts on its first card. Elements are built and acted on between
// context.open() and context.close(), and the context is closed again before a frame runs or it is
// shown.
constexpr std::array<uint8_t, 4> thumbnail{0x89, 'P', 'N', 'G'};

struct GameModes : ::testing::Test {
    void SetUp() override {
        launcher = dideveui_test::ensure_launcher();
        context = get_launcher_context_id();
        context.open();
        rows = launcher->init_game_options_menu("game", "mods-game", "Test Game", thumbnail,
                                                GameOptionsMenuLayout::Center);
        rows->add_default_options();
        context.close();
        show_context(context, "");
    }
    void TearDown() override { hide_all_contexts(); }

    // Shows the list and runs the update that builds its cards.
    GameModeMenu* open_list() {
        context.open();
        launcher->show_game_mode_menu("game", "Test Game", thumbnail);
        context.close();
        dideveui_test::frame(context);
        return launcher->get_game_mode_menu();
    }

    ContextId context;
    LauncherMenu* launcher = nullptr;
    GameOptionsMenu* rows = nullptr;
};

TEST_F(GameModes, TheBaseGameComesFirstWithItsThumbnailAndBackReturnsToTheStartRow) {
    GameModeMenu* menu = open_list();
    EXPECT_EQ(rows->get_display(), Display::None) << "the list replaces the row column";
    ASSERT_EQ(menu->get_options().size(), 1u) << "no mod offers a game mode";
    GameModeOption* base = menu->get_options().front();
    EXPECT_EQ(base->get_mode_id(), "");
    EXPECT_NE(subtree_text(menu->get_base()).find("Test Game"), std::string::npos);
    EXPECT_EQ(menu->get_texture_names(), std::set<std::string>{"?/game/game/thumb"});
    EXPECT_EQ(main_context().focus_element(), base->get_base()) << "the base game has the focus";

    // Both actions have to lead back to the rows. The list is opened anew in each pass because the
    // previous one hid it, while the menu pointer from the first opening is kept, so reopening
    // must reuse the same object.
    for (MenuAction action : {MenuAction::Back, MenuAction::ToggleMenu}) {
        open_list();
        context.open();
        // Sent to the card rather than the menu, so the test also covers the action travelling up
        // from the focused element.
        menu->get_options().front()->bubble_menu_action(action);
        context.close();
        dideveui_test::frame(context);
        EXPECT_EQ(menu->get_display(), Display::None);
        EXPECT_TRUE(menu->get_texture_names().empty()) << "the thumbnails are released";
        EXPECT_EQ(rows->get_display(), Display::Flex);
        EXPECT_EQ(main_context().focus_element(), rows->get_start_option()->get_base());
    }
}

TEST_F(GameModes, ChoosingTheBaseGameStartsItWithAnEmptyModeAndHidesEveryContext) {
    // The status outlives a test, so it is cleared first; otherwise the started check could pass
    // without the click.
    divederirid::set_game_status(divederirid::GameStatus::None);
    GameModeMenu* menu = open_list();
    context.open();
    menu->get_options().front()->get_base()->click();
    context.close();
    EXPECT_TRUE(divederirid::is_game_started());
    {
        std::lock_guard lock(dideve::current_game_mutex);
        EXPECT_EQ(dideve::current_game_mode_id, "");
    }
    // No frame runs after the click, so hiding cannot wait for the next update.
    EXPECT_FALSE(is_any_context_shown());
    EXPECT_EQ(menu->get_display(), Display::None);
    divederirid::set_game_status(divederirid::GameStatus::None);
}

} // namespace
