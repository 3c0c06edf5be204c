// The assignment modal over the input mapping's real player assignment:
// SDL virtual game controllers join by pressing buttons, as players do.
#include "players_test_support.hpp"
#include "sdl_fixture.hpp"
#include "ui_test_support.hpp"

#include <dideveui/assign_players_modal.hpp>
#include <dideveui/input_mapping_services.hpp>
#include <dideveui/player_card.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_state.hpp>

#include <dideveinput/input_events.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>
#include <dideveinput/services.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
namespace players = dideveinput::players;
namespace profiles = dideveinput::profiles;
namespace assignment = dideveinput::playerassignment;

namespace {

// Builds the modal on the first call and reuses it after that, so one modal serves the tests while
// each of them starts and quits SDL anew. The main context has to exist before the modal's init.
AssignPlayersModal* modal() {
    static const bool built = [] {
        main_context();
        AssignPlayersModal::init();
        return true;
    }();
    (void)built;
    return assign_players_modal_instance;
}

struct AssignPlayersTest : ::testing::Test {
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy driver is put in the environment before this call because SDL picks its video
        // driver while it initialises. If the assertion fails, the test body is skipped but
        // TearDown still runs.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // As the program installs them.
        dideveinput::Services services;
        fill_input_services(services);
        dideveinput::set_services(std::move(services));
        modal();
    }
    void TearDown() override {
        AssignPlayersModal::close();
        // The pads go while SDL is still running, and the event pass that follows works through
        // what their removal queued while the input services are still installed.
        pads.clear();
        dideveinput::handle_events();
        dideveinput::set_services({});
        SDL_Quit();
        ::unsetenv("SDL_VIDEODRIVER");
    }
    // UI frames of the modal's context: a button enabled by the modal takes
    // the focus once the document has restyled it.
    void update(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            frame(assign_players_modal_context);
    }
    // Queues the press and the release together, handles both in one event pass, then runs one
    // frame so that the modal's buttons and cards reflect the result.
    void press(input_test::VirtualPad& pad) {
        pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
        pad.set_button(SDL_CONTROLLER_BUTTON_A, false);
        dideveinput::handle_events();
        update();
    }
    // Makes the modal's context current around an action, since events are handed straight to
    // elements here instead of coming through a frame.
    void in_modal(const std::function<void()>& action) {
        assign_players_modal_context.open();
        action();
        assign_players_modal_context.close();
    }
    // No frame runs after the event, so a test that expects the modal to close has to follow this
    // with a press.
    void back() {
        in_modal([] { modal()->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Back}}); });
    }
    void click(Button* button) {
        in_modal([button] { button->handle_event({EventType::Click, EventClick{0, 0}}); });
    }
    Element* focused() {
        assign_players_modal_context.open();
        Element* element = assign_players_modal_context.get_focused_element();
        assign_players_modal_context.close();
        return element;
    }
    // Tests index this by order of creation. Holding the pads by pointer keeps references to them
    // valid as the vector grows.
    std::vector<std::unique_ptr<input_test::VirtualPad>> pads;
};

TEST_F(AssignPlayersTest, FourVirtualControllersJoinAndAreCommitted) {
    // Four places, of which two must be filled before the assignment can be confirmed.
    MultiplayerScope multiplayer(4, 2);
    // The pads differ in their product id, 0x0200 to 0x0203.
    for (int i = 0; i < 4; ++i)
        pads.push_back(std::make_unique<input_test::VirtualPad>(0x045E, static_cast<uint16_t>(0x0200 + i)));
    // The new pads have no controller to rely on until this pass has handled their arrival, hence
    // the check right after it.
    dideveinput::handle_events();
    for (const auto& pad : pads)
        ASSERT_NE(pad->controller(), nullptr);

    assignment::start();
    AssignPlayersModal::open();
    update(2);
    AssignPlayersModal* shown = modal();
    EXPECT_TRUE(is_context_shown(assign_players_modal_context));
    ASSERT_EQ(shown->get_cards().size(), 4u);
    // Keep belongs to looking over an existing assignment, so it stays hidden while a new one is
    // running.
    EXPECT_EQ(shown->get_keep_button()->get_display(), Display::None);
    EXPECT_EQ(focused(), shown->get_focus_holder()) << "presses assign devices until the minimum is met";
    EXPECT_EQ(shown->get_cards()[0]->get_icon_state(), PlayerCardIcon::Assigning);

    // The third pad joins first and becomes player 0. One player is below the minimum of two, so
    // Confirm stays off.
    press(*pads[2]);
    EXPECT_FALSE(shown->get_confirm_button()->is_enabled());
    back();
    EXPECT_TRUE(assignment::is_active()) << "the back action does nothing below the minimum";

    press(*pads[0]);
    EXPECT_TRUE(shown->get_confirm_button()->is_enabled());
    EXPECT_TRUE(shown->get_retry_button()->is_enabled());
    // This pad is already player 0, so pressing again takes no second place: the next two pads
    // still become players 2 and 3.
    press(*pads[2]);
    press(*pads[3]);
    press(*pads[1]);
    for (PlayerCard* card : shown->get_cards())
        EXPECT_EQ(card->get_icon_state(), PlayerCardIcon::Controller) << card->get_player();

    click(shown->get_confirm_button());
    EXPECT_FALSE(assignment::is_active());
    // The assignment closes the modal at its next event.
    press(*pads[0]);
    EXPECT_FALSE(is_context_shown(assign_players_modal_context));
    EXPECT_FALSE(shown->is_open());

    // Position is the player and value is the pad's index, in the order of the first presses: 2,
    // 0, 3, 1.
    const std::vector<int> order = {2, 0, 3, 1};
    for (size_t player = 0; player < order.size(); ++player) {
        SCOPED_TRACE(player);
        EXPECT_EQ(players::get_player(player, false).controller,
                  pads[static_cast<size_t>(order[player])]->controller());
        // Each player must also have been given the profile of its own controller, not just the
        // controller.
        EXPECT_EQ(
            profiles::get_input_profile_for_player(static_cast<int>(player), dideveinput::InputDevice::Controller),
            profiles::get_controller_profile_index_from_sdl_controller(
                pads[static_cast<size_t>(order[player])]->controller()));
    }

    // Opened again with enough players, the modal offers to keep them.
    AssignPlayersModal::open();
    update(2);
    // No assignment was started before this opening, so Keep and Reassign take the place of
    // Confirm and Retry.
    EXPECT_EQ(shown->get_confirm_button()->get_display(), Display::None);
    EXPECT_EQ(shown->get_keep_button()->get_display(), Display::Flex);
    EXPECT_TRUE(shown->get_keep_button()->is_enabled());
    EXPECT_EQ(subtree_text(shown->get_retry_button()->get_base()), "REASSIGN");
    EXPECT_EQ(focused(), shown->get_keep_button());
    back();
    press(*pads[0]);
    EXPECT_FALSE(shown->is_open()) << "back on Keep players abandons and closes";
    EXPECT_EQ(players::get_number_of_assigned_players(), 4u);
}

TEST_F(AssignPlayersTest, ReviewWithTooFewPlayersStartsOnReassign) {
    MultiplayerScope multiplayer(4, 2);
    // One player is committed where two are needed, so Keep is disabled and the focus falls on the
    // other button.
    commit_keyboard_players(1);
    AssignPlayersModal::open();
    update(2);
    EXPECT_FALSE(modal()->get_keep_button()->is_enabled());
    EXPECT_EQ(focused(), modal()->get_retry_button());

    // The same button starts a new assignment here, and its text changes from REASSIGN to RETRY.
    click(modal()->get_retry_button());
    update(2);
    EXPECT_TRUE(assignment::is_active());
    EXPECT_EQ(focused(), modal()->get_focus_holder());
    EXPECT_EQ(subtree_text(modal()->get_retry_button()->get_base()), "RETRY");
}

// Rows hold four cards, and when there are several rows the last is filled up with spacers. Five
// players give two rows, the second with one card and three spacers; thirteen give four rows, the
// last again with one card and three spacers. Three players fit a single row, which gets no
// spacer.
TEST_F(AssignPlayersTest, CardRowsAndSpacers) {
    struct Case {
        size_t players;
        size_t rows;
        size_t last_row_children;
        bool bordered;
    };
    for (Case c : {Case{3, 1, 3, false}, Case{4, 1, 4, false}, Case{5, 2, 4, false}, Case{8, 2, 4, false},
                   Case{13, 4, 4, true}}) {
        SCOPED_TRACE(c.players);
        MultiplayerScope multiplayer(c.players);
        AssignPlayersModal::open();
        update();
        Element* area = modal()->get_cards_area();
        ASSERT_EQ(area->get_children().size(), c.rows);
        // Spacers count as children of the row but are not among the cards: with five players the
        // rows hold eight children and get_cards() returns five.
        EXPECT_EQ(area->get_children().back()->get_children().size(), c.last_row_children);
        EXPECT_EQ(area->get_children()[0]->get_debug_name(), "PlayerCardRowWrapper0");
        EXPECT_EQ(modal()->get_cards().size(), c.players);
        const doc::Property* max_height = area->get_base()->local_property(doc::PropertyId::MaxHeight);
        ASSERT_NE(max_height, nullptr);
        EXPECT_FLOAT_EQ(max_height->number(), c.bordered ? 528.0f : 1080.0f);
        // Closing on each pass lets the next opening build its rows for the next player count.
        AssignPlayersModal::close();
    }

    // A change of the player count while open rebuilds at the next update.
    MultiplayerScope multiplayer(2);
    AssignPlayersModal::open();
    players::set_max_number_of_players(6);
    update();
    EXPECT_EQ(modal()->get_cards().size(), 6u);
}

} // namespace
