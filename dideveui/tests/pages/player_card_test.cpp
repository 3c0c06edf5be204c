/*
 * Builds player cards in their full and compact forms and checks their icon, profile choice, frame
 * colour and keyboard pill. A full card shows the input already committed for its player and
 * reports choices through callbacks set on it. Compact cards show an assignment in progress: the
 * test changes that shared state, then updates the cards before looking at them. The state is
 * changed through free functions, so the test that starts an assignment also stops it.
 */
#include "players_test_support.hpp"
#include "widget_test_support.hpp"

#include <dideveui/player_card.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_select.hpp>

#include <dideveinput/profiles.hpp>

#include <string>
#include <utility>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using C = theme::color;
namespace profiles = dideveinput::profiles;
namespace assignment = dideveinput::playerassignment;

namespace {

struct PlayerCardTest : WidgetFixture {
    PlayerCard* card(int player, bool compact) {
        auto* made = context.create_element<PlayerCard>(root, player, compact);
        step();
        return made;
    }
    // Tells two cases apart that both lack a picture: a hidden icon gives an empty string, a
    // visible one without a src gives "?".
    static std::string icon_of(PlayerCard* made) {
        const std::string* src = made->get_icon()->get_base()->attribute("src");
        return made->get_icon()->get_display() == Display::None ? "" : (src != nullptr ? *src : "?");
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so it covers the
    // life of every card a test makes.
    MultiplayerScope multiplayer{4};
};

TEST_F(PlayerCardTest, FullCardOfAKeyboardPlayerAndOfAnUnassignedOne) {
    // One keyboard player is committed before any card exists, so player 0 has an input and player
    // 1 has none.
    commit_keyboard_players(1);
    const int custom =
        profiles::add_input_profile("pages_custom_keys", "Left Hand", dideveinput::InputDevice::Keyboard, true);
    PlayerCard* first = card(0, false);
    PlayerCard* second = card(1, false);

    EXPECT_EQ(first->get_icon_state(), PlayerCardIcon::Keyboard);
    EXPECT_EQ(icon_of(first), "icons/Keyboard.svg");
    std::vector<std::string> names;
    for (Option* option : first->get_profile_select()->get_option_elements())
        names.push_back(subtree_text(option->get_base()));
    // Other tests of the process may have added custom profiles before.
    std::vector<std::string> expected = {"Keyboard (Player 1)", "Keyboard (SP)"};
    // Custom profiles are expected after the two built-in ones, in the order the profile store
    // lists them. The one added above must come last.
    for (int index : profiles::get_indices_for_custom_profiles(dideveinput::InputDevice::Keyboard))
        expected.push_back(profiles::get_input_profile_name(index));
    EXPECT_EQ(expected.back(), "Left Hand");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(first->get_profile_select()->get_selected_index(), 0) << "the player's own keyboard profile";
    EXPECT_TRUE(first->get_edit_button()->is_enabled());

    EXPECT_EQ(icon_of(second), "") << "an unassigned player shows no icon";
    // With no input assigned there is no profile to choose or edit, so both controls are disabled.
    EXPECT_FALSE(second->get_profile_select()->is_enabled());
    EXPECT_FALSE(second->get_edit_button()->is_enabled());

    // Without callbacks the choices do nothing; with them they report the
    // player and the chosen profile.
    first->get_profile_select()->handle_event(Event::text_event(std::to_string(custom)));
    click_on(first->get_edit_button());
    // The callbacks hold references to these two locals. They are set only after the first choice
    // and click, so an entry from those would show up as an extra one below.
    std::vector<std::pair<int, int>> chosen;
    std::vector<int> edited;
    first->select_profile_callback = [&](int player, int profile) { chosen.emplace_back(player, profile); };
    first->edit_profile_callback = [&](int player) { edited.push_back(player); };
    first->get_profile_select()->handle_event(
        Event::text_event(std::to_string(profiles::get_sp_keyboard_profile_index())));
    click_on(first->get_edit_button());
    // The select's event carries a profile index as text, not a position in the list, and the
    // callback receives that same index along with the card's player.
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{0, profiles::get_sp_keyboard_profile_index()}}));
    EXPECT_EQ(edited, std::vector<int>{0});
}

TEST_F(PlayerCardTest, CompactCardsFollowTheAssignment) {
    assignment::start();
    std::vector<PlayerCard*> cards = {card(0, true), card(1, true), card(2, true)};
    // One join changes several cards at once: the slot just filled, the slot now waiting and those
    // behind it. All of them are therefore updated each time.
    auto update = [&] {
        for (PlayerCard* made : cards)
            made->update_assignment_player_card();
    };
    update();
    // The spinner marks the slot that the next player will take; an empty slot further back shows
    // the plain border.
    EXPECT_EQ(icon_of(cards[0]), "icons/RecordSpinner.svg");
    EXPECT_EQ(icon_of(cards[1]), "icons/RecordBorder.svg");
    EXPECT_EQ(colour_of(cards[0]->get_frame(), P::BackgroundColor), theme_colour(C::PrimaryL, 51));
    // Card 0 is waiting but has no pill, since the pill offers one more keyboard player and needs
    // a first one to have joined.
    EXPECT_EQ(cards[0]->get_add_keyboard_pill(), nullptr) << "no keyboard has joined yet";

    assignment::add_keyboard_player();
    update();
    EXPECT_EQ(icon_of(cards[0]), "icons/Keyboard.svg");
    EXPECT_EQ(colour_of(cards[0]->get_frame(), P::BackgroundColor), theme_colour(C::PrimaryA20));
    EXPECT_EQ(icon_of(cards[1]), "icons/RecordSpinner.svg");
    // Slot 0 is now filled, so slot 1 waits and carries the pill, while slot 2 has neither pill
    // nor background. Fatal on failure because the pill is dereferenced next.
    ASSERT_NE(cards[1]->get_add_keyboard_pill(), nullptr);
    EXPECT_EQ(cards[1]->get_add_keyboard_pill()->get_debug_name(), "AddMultiplayerPill");
    EXPECT_EQ(cards[2]->get_add_keyboard_pill(), nullptr);
    EXPECT_EQ(colour_of(cards[2]->get_frame(), P::BackgroundColor), theme_colour(C::Transparent));

    // The pill adds one more keyboard player and moves on with the slot.
    cards[1]->get_add_keyboard_pill()->handle_event({EventType::Click, EventClick{0, 0}});
    update();
    EXPECT_EQ(cards[1]->get_add_keyboard_pill(), nullptr);
    // Counting the frame's children shows that the pill has left the element tree, not merely that
    // the getter returns null.
    EXPECT_EQ(cards[1]->get_frame()->get_children().size(), 2u) << "tag and icon only";
    EXPECT_NE(cards[2]->get_add_keyboard_pill(), nullptr);

    // Card 2 holds the pill at this point, so it is the one that must lose it and fall back to the
    // border icon.
    assignment::stop();
    update();
    EXPECT_EQ(cards[2]->get_add_keyboard_pill(), nullptr) << "the pill goes when the assignment ends";
    EXPECT_EQ(icon_of(cards[2]), "icons/RecordBorder.svg");
}

} // namespace
