/*
 * Builds input rows and row wrappers under the fixture's root and checks what they show, which
 * callbacks they fire and how focus colours them. Each row's callbacks append to vectors in the
 * fixture, so a test acts on a row and then compares the whole vector, which pins the number and
 * order of calls as well as their content. Meanings travel another way: they are set through a
 * free function, per input, before the row that should show them is created.
 */
#include "widget_test_support.hpp"

#include <dideveui/game_input_rows.hpp>
#include <dideveui/ui_binding_button.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_label.hpp>

#include <dideveinput/input_types.hpp>

#include <SDL2/SDL_scancode.h>

#include <string>
#include <utility>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using C = theme::color;
using dideveinput::GameInput;
using dideveinput::InputField;

namespace {

struct GameInputRowsTest : WidgetFixture {
    // The hover callback takes no argument, so its lambda keeps a copy of the context to know
    // which input to log. The other two are handed the input by the row.
    GameInputRow* row(Element* parent, const GameInputContext& made) {
        return context.create_element<GameInputRow>(
            parent, made, [this, made] { hovered.push_back(made.input); },
            [this](GameInput input, int slot) { binds.emplace_back(input, slot); },
            [this](GameInput input, bool reset) { clears.emplace_back(input, reset); });
    }
    // A missing src attribute gives an empty string, so a comparison fails with a readable value
    // instead of dereferencing null.
    static std::string icon_of(GameInputRow* made) {
        const std::string* src = made->get_icon_button()->get_icon()->get_base()->attribute("src");
        return src != nullptr ? *src : "";
    }
    std::vector<GameInput> hovered;
    // Input and slot index, counted from zero: a press on the second binding button logs slot 1.
    std::vector<std::pair<GameInput, int>> binds;
    // The flag is true for a reset and false for a clear.
    std::vector<std::pair<GameInput, bool>> clears;
};

TEST_F(GameInputRowsTest, MeaningsAreKeptPerInputAndTheLastOneWins) {
    // An input without a meaning reads as an empty string. Nothing run before this line may leave
    // a meaning set for C_LEFT.
    EXPECT_EQ(get_game_input_meaning(GameInput::C_LEFT), "");
    set_game_input_meaning(GameInput::C_LEFT, "KICK");
    set_game_input_meaning(GameInput::C_LEFT, "JUKE");
    EXPECT_EQ(get_game_input_meaning(GameInput::C_LEFT), "JUKE");
    EXPECT_EQ(get_game_input_meaning(GameInput::C_RIGHT), "");
}

TEST_F(GameInputRowsTest, NamesMeaningsAndTheClearOrResetButton) {
    set_game_input_meaning(GameInput::B, "PASS / SWITCH");
    GameInputRow* b = row(root, {"B", "", GameInput::B, true});
    GameInputRow* toggle = row(root, {"Toggle Menu", "Opens the menu.", GameInput::TOGGLE_MENU, false});
    step();
    EXPECT_EQ(text_of(b->get_name_label()), "B");
    ASSERT_NE(b->get_meaning_label(), nullptr);
    // The escape is the UTF-8 middle dot. The space behind it also ends the hex escape, which
    // would otherwise swallow any hex digit that followed.
    EXPECT_EQ(text_of(b->get_meaning_label()), "\xC2\xB7 PASS / SWITCH");
    EXPECT_EQ(colour_of(b->get_meaning_label(), P::Color), theme_colour(C::TextDim));
    EXPECT_EQ(text_of(toggle->get_name_label()), "TOGGLE MENU");
    // No meaning was set for TOGGLE_MENU, so the row has no meaning label at all rather than an
    // empty one.
    EXPECT_EQ(toggle->get_meaning_label(), nullptr);
    // Debug names keep the name's own case, while the label shows it in capitals.
    EXPECT_EQ(toggle->get_debug_name(), "GameInputRow (Toggle Menu)");
    EXPECT_EQ(toggle->get_binding_buttons()[1]->get_debug_name(), "BindingButton (Toggle Menu Binding 1)");

    // The context's last member picks the button: true, as for B, gives the trash icon and logs
    // false; false, as for TOGGLE_MENU, gives the reset icon and logs true.
    EXPECT_EQ(icon_of(b), "icons/Trash.svg");
    EXPECT_EQ(icon_of(toggle), "icons/Reset.svg");
    click_on(b->get_icon_button());
    click_on(toggle->get_icon_button());
    click_on(b->get_binding_buttons()[1]);
    EXPECT_EQ(clears, (std::vector<std::pair<GameInput, bool>>{{GameInput::B, false}, {GameInput::TOGGLE_MENU, true}}));
    EXPECT_EQ(binds, (std::vector<std::pair<GameInput, int>>{{GameInput::B, 1}}));
}

TEST_F(GameInputRowsTest, FocusLightsTheRowAndDescribesIt) {
    GameInputRow* up = row(root, {"Up", "", GameInput::Y_AXIS_POS, true});
    GameInputRow* down = row(root, {"Down", "", GameInput::Y_AXIS_NEG, true});
    step();
    // The focus goes to a button inside the row, yet the row itself must light up and report its
    // input.
    up->get_binding_buttons()[1]->focus();
    EXPECT_EQ(colour_of(up, P::BackgroundColor), theme_colour(C::Primary));
    EXPECT_EQ(colour_of(up->get_name_label(), P::Color), theme_colour(C::SecondaryL));
    EXPECT_EQ(hovered, (std::vector<GameInput>{GameInput::Y_AXIS_POS}));

    down->focus_on_first_binding();
    // Focus has left the first row for the second, so the first must drop both its background and
    // its name colour; otherwise two rows would look focused.
    EXPECT_EQ(colour_of(up, P::BackgroundColor), theme_colour(C::Transparent));
    EXPECT_EQ(colour_of(up->get_name_label(), P::Color), theme_colour(C::Text));
    EXPECT_EQ(colour_of(down, P::BackgroundColor), theme_colour(C::Primary));
    EXPECT_EQ(hovered, (std::vector<GameInput>{GameInput::Y_AXIS_POS, GameInput::Y_AXIS_NEG}));

    // Hovering describes the row but does not light it.
    up->handle_event({EventType::Hover, EventHover{true}});
    // The last entry before the hover was Y_AXIS_NEG, so Y_AXIS_POS at the end can only come from
    // the hover.
    EXPECT_EQ(hovered.back(), GameInput::Y_AXIS_POS);
    EXPECT_EQ(colour_of(up, P::BackgroundColor), theme_colour(C::Transparent));
}

TEST_F(GameInputRowsTest, BindingTextsChangeOnlyWithTheirBinding) {
    GameInputRow* a = row(root, {"A", "", GameInput::A, true});
    // The same value is passed to both updates below, so the second one finds nothing changed.
    const InputField space{1, SDL_SCANCODE_SPACE};
    a->update_bindings({space, InputField{}});
    BindingButton* main = a->get_binding_buttons()[0];
    BindingButton* also = a->get_binding_buttons()[1];
    step();
    const std::string space_text = subtree_text(main->get_glyph()->get_base());
    EXPECT_EQ(space_text, space.to_string());

    // Pressing a slot starts its recording look; an unchanged binding keeps
    // its text but ends the look.
    click_on(main);
    // Fatal on failure, because the later check that recording has ended proves nothing unless it
    // had begun.
    ASSERT_TRUE(main->is_recording());
    // A text no binding would produce serves as a marker: if the row rewrote the unchanged slot,
    // the space key's text would replace it.
    main->set_binding("typed over");
    a->update_bindings({space, InputField{}});
    EXPECT_FALSE(main->is_recording());
    step();
    EXPECT_EQ(subtree_text(main->get_glyph()->get_base()), "typed over") << "an unchanged binding is not rewritten";
    EXPECT_FALSE(also->is_recording());
}

TEST_F(GameInputRowsTest, WrappersTitleTheirSection) {
    auto* game = context.create_element<GameInputRowsWrapper>(root, "", false);
    auto* menu = context.create_element<GameInputRowsWrapper>(root, "Menu Buttons", true);
    step();
    // An empty title adds no child, so rows put into such a wrapper start at its top.
    EXPECT_TRUE(game->get_children().empty());
    ASSERT_EQ(menu->get_children().size(), 1u);
    EXPECT_EQ(text_of(menu->get_children()[0]), "Menu Buttons");
    // Only the presence of a text transform on the title is checked, not its value. The text
    // itself stays as it was given.
    EXPECT_NE(menu->get_children()[0]->get_base()->local_property(P::TextTransform), nullptr);
    EXPECT_TRUE(menu->menu_inputs);
}

} // namespace
