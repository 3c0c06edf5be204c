/*
 * Checks which key and button hints a row shows for a device and profile, and which device counts
 * as the latest input. Each test binds menu inputs in two test profiles, has build_hint_row fill
 * the same row element, and reads the result back through groups. Input profiles, the touch check
 * and the player mode are shared by the whole process, so the fixture and the last test clear or
 * restore them.
 */
#include "widget_test_support.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_label.hpp>

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using dideveinput::GameInput;
using dideveinput::InputDevice;
using dideveinput::InputField;

namespace {

InputField scancode(int scancode) { return {1, scancode}; }
InputField button(int id) { return {3, id}; }

struct HintRowTest : WidgetFixture {
    void SetUp() override {
        WidgetFixture::SetUp();
        namespace profiles = dideveinput::profiles;
        // Profiles outlive a single test, so each is looked up by key first and added only when
        // the index is negative, which means not found. This avoids adding the same key twice.
        keyboard = profiles::get_input_profile_by_key("hint_test_keyboard");
        if (keyboard < 0)
            keyboard = profiles::add_input_profile("hint_test_keyboard", "Hint keys", InputDevice::Keyboard, true);
        controller = profiles::get_input_profile_by_key("hint_test_controller");
        if (controller < 0)
            controller = profiles::add_input_profile("hint_test_controller", "Hint pad", InputDevice::Controller, true);
        ASSERT_GE(keyboard, 0);
        ASSERT_GE(controller, 0);
        // Bindings left by an earlier test would show up as extra glyphs, so the menu inputs used
        // here start out unbound in both profiles.
        for (int profile : {keyboard, controller}) {
            for (GameInput input : {GameInput::ACCEPT_MENU, GameInput::BACK_MENU, GameInput::TOGGLE_MENU,
                                    GameInput::TAB_LEFT_MENU, GameInput::TAB_RIGHT_MENU, GameInput::APPLY_MENU})
                profiles::clear_input_binding(profile, input);
        }
        row = context.create_element<Element>(root, 0u, "div", false);
    }
    void TearDown() override {
        // The check is global and would otherwise carry over into later tests.
        set_touch_only_check({});
        WidgetFixture::TearDown();
    }
    void bind(int profile, GameInput input, size_t slot, InputField field) {
        dideveinput::profiles::set_input_binding(profile, input, slot, field);
    }
    // Per group: the glyph texts, then the label.
    std::vector<std::vector<std::string>> groups() {
        // Glyph and label texts are delivered with the queued work, so they are read only after a
        // step.
        step();
        std::vector<std::vector<std::string>> made;
        for (Element* group : row->get_children()) {
            std::vector<std::string> texts;
            // A group is a box of glyphs followed by a label, and the indexing below depends on
            // these two children.
            EXPECT_EQ(group->get_children().size(), 2u);
            for (Element* glyph : group->get_children()[0]->get_children())
                texts.push_back(text_of(glyph));
            texts.push_back(text_of(group->get_children()[1]));
            made.push_back(texts);
        }
        return made;
    }
    int keyboard = -1;
    int controller = -1;
    Element* row = nullptr;
};

using Groups = std::vector<std::vector<std::string>>;

} // namespace

// On the keyboard Back and the tab actions have fixed keys; the tabs' two
// glyphs share one box and one label.
TEST_F(HintRowTest, KeyboardFixedKeysAndMergedTabs) {
    // Back is bound to 41 here, but the row must show 42, which proves that the fixed key wins
    // over the binding. Accept has no fixed key and shows its bound 40.
    bind(keyboard, GameInput::BACK_MENU, 0, scancode(41));
    bind(keyboard, GameInput::ACCEPT_MENU, 0, scancode(40));
    build_hint_row(context, row,
                   {{{MenuAction::Accept}, "Select"},
                    {{MenuAction::Back}, "Back"},
                    {{MenuAction::TabLeft, MenuAction::TabRight}, "Tabs"},
                    {{MenuAction::Apply}, "Apply"}},
                   InputDevice::Keyboard, keyboard);
    // Apply has no binding and no fixed key, so its whole group is left out, label included.
    EXPECT_EQ(groups(), (Groups{{scancode(40).to_string(), "SELECT"},
                                {scancode(42).to_string(), "BACK"},
                                {scancode(75).to_string(), scancode(78).to_string(), "TABS"}}));
}

// A placeholder scancode or an empty slot 0 falls through to slot 1.
TEST_F(HintRowTest, PlaceholderBindingsFallThroughToTheSecondSlot) {
    struct Case {
        InputField slot0, slot1;
        std::string glyph;
    };
    // 106, 107 and 108 count as placeholders. With 107 in slot 0 the glyph comes from slot 1, with
    // 106 and 108 nothing is left and the group disappears, and with a real key in slot 0 the
    // second slot is ignored.
    const Case cases[] = {
        {scancode(107), scancode(41), scancode(41).to_string()},
        {InputField{}, scancode(44), scancode(44).to_string()},
        {scancode(106), scancode(108), ""},
        {scancode(40), scancode(41), scancode(40).to_string()},
    };
    for (const Case& c : cases) {
        bind(keyboard, GameInput::ACCEPT_MENU, 0, c.slot0);
        bind(keyboard, GameInput::ACCEPT_MENU, 1, c.slot1);
        // The same row is filled again in each pass, and the new groups must replace the old ones
        // instead of adding to them.
        build_hint_row(context, row, {{{MenuAction::Accept}, "Select"}}, InputDevice::Keyboard, keyboard);
        Groups expected;
        if (!c.glyph.empty())
            expected.push_back({c.glyph, "SELECT"});
        EXPECT_EQ(groups(), expected) << c.glyph;
    }
}

TEST_F(HintRowTest, ControllerGlyphSizesAndEmptyRows) {
    bind(controller, GameInput::ACCEPT_MENU, 0, button(0));
    bind(controller, GameInput::TAB_LEFT_MENU, 0, button(9));
    bind(controller, GameInput::TAB_RIGHT_MENU, 0, InputField{4, 6});
    build_hint_row(context, row,
                   {{{MenuAction::Accept}, "Select"},
                    {{MenuAction::TabLeft, MenuAction::TabRight}, "Tabs"},
                    {{MenuAction::ToggleMenu}, "Close"}},
                   InputDevice::Controller, controller);
    Groups made = groups();
    // ToggleMenu is unbound, so two of the three requested groups remain.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], (std::vector<std::string>{button(0).to_string(), "SELECT"}));
    Element* tab_glyphs = row->get_children()[1]->get_children()[0];
    ASSERT_EQ(tab_glyphs->get_children().size(), 2u);
    // Glyph size depends on the action: Accept gets 54, while both tab glyphs get 66 although
    // their fields are of different types, 3 and 4.
    EXPECT_FLOAT_EQ(number_of(row->get_children()[0]->get_children()[0]->get_children()[0], P::FontSize), 54);
    EXPECT_FLOAT_EQ(number_of(tab_glyphs->get_children()[0], P::FontSize), 66);
    EXPECT_FLOAT_EQ(number_of(tab_glyphs->get_children()[1], P::FontSize), 66);

    // Without a profile only the keyboard's fixed keys could show.
    build_hint_row(context, row, {{{MenuAction::Accept}, "Select"}, {{MenuAction::Back}, "Back"}},
                   InputDevice::Controller, -1);
    // Profile -1 has no bindings to read, so a controller row is empty. On the keyboard, Back
    // still appears through its fixed key, and with NoDevice even a valid profile shows nothing.
    EXPECT_TRUE(groups().empty());
    build_hint_row(context, row, {{{MenuAction::Back}, "Back"}}, InputDevice::Keyboard, -1);
    EXPECT_EQ(groups().size(), 1u);
    build_hint_row(context, row, {{{MenuAction::Back}, "Back"}}, InputDevice::NoDevice, keyboard);
    EXPECT_TRUE(groups().empty());
}

TEST_F(HintRowTest, LastInputFollowsTouchModeAndPlayers) {
    namespace players = dideveinput::players;
    namespace profiles = dideveinput::profiles;
    // The mode is set once for the whole test process, so it is saved here and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test early and skip that.
    bool single = players::is_single_player_mode();

    // Touch-only mode takes precedence over the player mode and reports no device with profile -1.
    set_touch_only_check([] { return true; });
    EXPECT_EQ(hint_input_info(), (std::pair<InputDevice, int>{InputDevice::NoDevice, -1}));
    set_touch_only_check([] { return false; });
    players::set_single_player_mode(true);
    EXPECT_EQ(hint_input_info(),
              (std::pair<InputDevice, int>{InputDevice::Keyboard, profiles::get_sp_keyboard_profile_index()}));
    players::set_single_player_mode(false);
    // With several players the answer depends on whether player 0 has been assigned, so the empty
    // result is expected only when nobody is.
    if (!players::get_player_is_assigned(0, false)) {
        EXPECT_EQ(hint_input_info(), (std::pair<InputDevice, int>{InputDevice::NoDevice, -1}));
    }
    players::set_single_player_mode(single);
}
