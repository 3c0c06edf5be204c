/*
 * Checks how styles tied to named states, such as hover or disabled, change an element's
 * properties and give them back, and how focus and navigation choose among elements. Styles are
 * added with the states they need, and switching a state with set_style_enabled() applies the
 * result to the document element, where the tests read it. The fixture keeps the context open for
 * the whole test, so a test that needs a frame closes it first and opens it again afterwards.
 */
#include "ui_test_support.hpp"

#include <dideveui/ui_element.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <gtest/gtest.h>

using namespace dideveui;
using dideveui_test::frame;
using P = doc::PropertyId;

namespace {

// Reads what is set on the document element itself. The property must have been set there, because
// the pointer is followed without a check.
Color colour_of(Element* element, P id) { return element->get_base()->local_property(id)->colour_value(); }

// Leaves the context open on entry to each test, and TearDown closes it, so a test has to end with
// it open.
struct StatesFixture : ::testing::Test {
    void SetUp() override {
        context = create_context();
        context.open();
        element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
        // The element's own values, which must come back whenever no state style covers them.
        element->set_background_color({0, 0, 0, 255});
        element->set_color({1, 1, 1, 255});
    }
    void TearDown() override {
        context.close();
        destroy_context(context);
    }
    Style* style_with_background(Color colour) {
        Style* style = context.create_style();
        style->set_background_color(colour);
        return style;
    }
    ContextId context;
    Element* element = nullptr;
};

} // namespace

TEST_F(StatesFixture, StylesApplyWhileAllTheirStatesAreOn) {
    Style* hover = style_with_background({10, 0, 0, 255});
    Style* hover_checked = style_with_background({20, 0, 0, 255});
    element->add_style(hover, "hover");
    element->add_style(hover_checked, {"hover", "checked"});

    // One of two needed states is not enough, so the element's own colour stays. With hover on as
    // well both styles match, and the one added last, with 20, wins. Without checked, only the
    // plain hover style is left, with 10.
    element->set_style_enabled("checked", true);
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{0, 0, 0, 255}));
    element->set_style_enabled("hover", true);
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{20, 0, 0, 255}));
    element->set_style_enabled("checked", false);
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{10, 0, 0, 255}));
    element->set_style_enabled("hover", false);
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{0, 0, 0, 255}));
    EXPECT_FALSE(element->is_style_enabled("hover"));
}

TEST_F(StatesFixture, LaterStyleWinsAndRepeatedStatesChangeNothing) {
    Style* first = style_with_background({30, 0, 0, 255});
    Style* second = style_with_background({40, 0, 0, 255});
    // Only the second style sets the text colour, so switching the state off has to restore a
    // property that the first style never touched.
    second->set_color({2, 2, 2, 255});
    element->add_style(first, "focus");
    element->add_style(second, "focus");
    element->set_style_enabled("focus", true);
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{40, 0, 0, 255}));
    // Switching on a state that is already on must not count as a UI change, so the counter stays
    // where it was.
    uint32_t wakes = quarn_ds_ui_wakes.load();
    element->set_style_enabled("focus", true);
    EXPECT_EQ(quarn_ds_ui_wakes.load(), wakes);

    // The state's colour goes, the element's own comes back.
    element->set_style_enabled("focus", false);
    EXPECT_EQ(colour_of(element, P::Color), (Color{1, 1, 1, 255}));
    // The element's own property map still holds the value given in SetUp, not the colour of a
    // state style.
    EXPECT_EQ(element->get_property_map().at(P::BackgroundColor).colour_value(), (Color{0, 0, 0, 255}));
}

TEST_F(StatesFixture, StyleAddedWhileItsStateIsOnWaitsForTheNextApply) {
    element->set_style_enabled("disabled", true);
    Style* disabled = style_with_background({50, 0, 0, 255});
    disabled->set_opacity(0.5f);
    // Adding a style does not apply it, even with its state already on. It takes a call to
    // apply_styles() or a later change of state.
    element->add_style(disabled, "disabled");
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{0, 0, 0, 255}));
    element->apply_styles();
    EXPECT_EQ(colour_of(element, P::BackgroundColor), (Color{50, 0, 0, 255}));
    // A property only the state style sets stays after the state goes.
    element->set_style_enabled("disabled", false);
    // The element has no opacity of its own to put back, unlike its background, so the 0.5
    // remains.
    EXPECT_FLOAT_EQ(element->get_base()->local_property(P::Opacity)->number(), 0.5f);
}

TEST_F(StatesFixture, FocusFirstFocusableCanSkipTextInputs) {
    Element* page = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    Element* wrapper = context.create_element<Element>(page, 0u, "div", false);
    // The text input comes first in document order although it is one level deeper, so the search
    // goes down into children before it goes on to siblings.
    Element* input = context.create_element<Element>(wrapper, 0u, "input", false);
    input->set_attribute("type", "text");
    input->enable_focus();
    Element* button = context.create_element<Element>(page, 0u, "button", false);
    button->enable_focus();
    context.close();
    frame(context);
    context.open();
    // With true the text input is passed over and the button takes focus. With false the input
    // does.
    EXPECT_TRUE(page->focus_first_focusable(true));
    EXPECT_EQ(context.get_focused_element(), button);
    EXPECT_TRUE(page->focus_first_focusable(false));
    EXPECT_EQ(context.get_focused_element(), input);
    EXPECT_TRUE(input->is_pseudo_class_set("focus"));
}

TEST_F(StatesFixture, NavigationListsSkipDisabledAndEmptyContainers) {
    Element* root = context.get_root_element();
    auto button = [&](Element* parent) {
        Element* made = context.create_element<Element>(parent, 0u, "button", false);
        made->enable_focus();
        return made;
    };
    // From here each child of the root stands for one rule: the disabled button drops out with
    // everything inside it, a plain element is replaced by its focusable children, a container
    // with nothing to focus drops out, and one that has something is listed itself, with its
    // children in its own list.
    Element* first = button(root);
    Element* disabled = button(root);
    Element* inside_disabled = button(disabled);
    disabled->set_enabled(false);
    Element* plain = context.create_element<Element>(root, 0u, "div", false);
    Element* flattened = button(plain);
    Element* empty = context.create_element<Element>(root, 0u, "div", false);
    empty->set_as_navigation_container(NavigationType::Horizontal);
    Element* row = context.create_element<Element>(root, 0u, "div", false);
    row->set_as_navigation_container(NavigationType::Horizontal);
    Element* in_row = button(row);
    // A hidden element could not take focus. It is listed below only because it is passed as the
    // focused one.
    Element* hidden = button(root);
    hidden->set_visibility(Visibility::Hidden);
    context.close();
    frame(context);
    context.open();

    // As the document does before each move: its list rebuilt from an empty
    // one, the focused element kept even when it cannot take focus.
    Element scratch(ResourceId{0}, context.get_document());
    scratch.set_as_navigation_container(NavigationType::Vertical);
    root->build_navigation(&scratch, hidden);
    const std::vector<Element*>& built = scratch.get_nav_children();
    EXPECT_EQ(built, (std::vector<Element*>{first, flattened, row, hidden}));
    EXPECT_EQ(row->get_nav_children(), (std::vector<Element*>{in_row}));
    (void)inside_disabled;
    // The list was collected into the scratch element, yet the row's navigation parent is the
    // root.
    EXPECT_EQ(row->get_nav_parent(), root);
    // Being disabled outweighs the earlier enable_focus().
    EXPECT_FALSE(disabled->is_focusable());
    EXPECT_TRUE(first->is_focusable());
}
