/*
 * Exercises buttons, pills, clickable areas, config pages, labels and images by reading the local
 * properties they set and by sending real pointer input. Tests build elements under the fixture's
 * root while the context is open, then call step to deliver queued work and lay the document out.
 * Pointer helpers need that layout, because they aim at an element's box. Many style changes are
 * visible without a step, since they are written straight to local properties.
 */
#include "widget_test_support.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_clickable.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>

#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using C = theme::color;

namespace {

// The fixed absolute position keeps the button's box independent of its siblings. Buttons made in
// the same test lie on the same spot.
struct ButtonsTest : WidgetFixture {
    Button* make_button(ButtonStyle style = ButtonStyle::Primary) {
        auto* button = context.create_element<Button>(root, "Play", style);
        button->set_position(Position::Absolute);
        button->set_left(100, Unit::Px);
        button->set_top(100, Unit::Px);
        return button;
    }
};

} // namespace

// A click runs the callbacks in order only while the button is enabled; the
// log line is written either way.
TEST_F(ButtonsTest, ButtonClicksRunCallbacksOnlyWhenEnabled) {
    Button* button = make_button();
    std::vector<int> calls;
    button->add_pressed_callback([&] { calls.push_back(1); });
    button->add_pressed_callback([&] { calls.push_back(2); });
    // The click below aims at the centre of the button's box, which exists only after a layout.
    step();

    struct Case {
        bool enabled;
        std::vector<int> calls;
        std::string log;
    };
    // The count in the log line is the number of registered callbacks, not of those run, so it
    // stays 2 when the button is disabled.
    const Case cases[] = {
        {true, {1, 2}, "[ui click] button " + button->get_id() + ": enabled 1, 2 callback(s)\n"},
        {false, {}, "[ui click] button " + button->get_id() + ": enabled 0, 2 callback(s)\n"},
    };
    for (const Case& c : cases) {
        button->set_enabled(c.enabled);
        step();
        calls.clear();
        ::testing::internal::CaptureStderr();
        click_on(button);
        // The captured text is searched rather than compared whole, so other output on the same
        // stream does not fail the test.
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls, c.calls);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
}

TEST_F(ButtonsTest, ButtonLooksFollowHoverFocusAndDisabled) {
    Button* button = make_button(ButtonStyle::Secondary);
    std::vector<bool> focus_changes;
    // The callback receives true on focus and false on blur. Both arrive without a step, as the
    // check right after the blur shows.
    button->focus_callback = [&](bool focused) { focus_changes.push_back(focused); };
    step();
    EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(C::Background3));
    EXPECT_EQ(colour_of(button, P::BorderTopColor), theme_colour(C::BorderSoft));

    // Over the caption the button is hovered too.
    auto [x, y] = centre_of(button);
    hover(x, y);
    EXPECT_TRUE(button->is_style_enabled("hover"));
    // The second point lies 4 pixels in from the left edge. The hover look must hold there as it
    // does at the centre.
    hover(button->get_base()->absolute_border_box().x + 4, y);
    EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(C::Primary));
    EXPECT_EQ(colour_of(button, P::Color), theme_colour(C::SecondaryL));
    // Leaving the button must restore the resting colour, not just clear the hover flag.
    hover(-10, -10);
    EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(C::Background3));

    button->focus();
    button->blur();
    EXPECT_EQ(focus_changes, (std::vector<bool>{true, false}));

    // Hovered while disabled: the disabled look, not the hover look.
    button->set_enabled(false);
    hover(x, y);
    EXPECT_FALSE(button->is_style_enabled("hover"));
    // Disabling keeps the Background3 and BorderSoft colours but sets their alpha to 110 and 40,
    // while the text changes to TextDim at alpha 115. A disabled button also drops out of focus
    // handling.
    EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(C::Background3, 110));
    EXPECT_EQ(colour_of(button, P::Color), theme_colour(C::TextDim, 115));
    EXPECT_EQ(colour_of(button, P::BorderTopColor), theme_colour(C::BorderSoft, 40));
    EXPECT_FALSE(button->is_focusable());
}

TEST_F(ButtonsTest, ButtonStylesColourTheButton) {
    struct Case {
        ButtonStyle style;
        C text, border, background;
    };
    const Case cases[] = {
        {ButtonStyle::Primary, C::Text, C::Primary, C::PrimaryD},
        {ButtonStyle::Secondary, C::Text, C::BorderSoft, C::Background3},
        {ButtonStyle::Neutral, C::Text, C::BorderSoft, C::Background3},
        {ButtonStyle::Danger, C::Danger, C::Danger, C::Background3},
        {ButtonStyle::Ghost, C::Text, C::Transparent, C::Transparent},
    };
    for (const Case& c : cases) {
        // No step is needed before reading: creation already writes the style's colours as local
        // properties.
        Button* button = make_button(c.style);
        EXPECT_EQ(colour_of(button, P::Color), theme_colour(c.text)) << static_cast<int>(c.style);
        EXPECT_EQ(colour_of(button, P::BorderTopColor), theme_colour(c.border)) << static_cast<int>(c.style);
        EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(c.background)) << static_cast<int>(c.style);
        // Whatever the style, the focus look replaces the background with Primary. Danger, for
        // example, goes from Background3 to Primary.
        button->set_style_enabled("focus", true);
        EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(C::Primary)) << static_cast<int>(c.style);
    }
    // An unknown style keeps the look.
    Button* button = make_button(ButtonStyle::Danger);
    // The value 9 matches none of the styles in the table, so the Danger text colour from creation
    // must remain.
    button->apply_button_style(static_cast<ButtonStyle>(9));
    EXPECT_EQ(colour_of(button, P::Color), theme_colour(C::Danger));
}

TEST_F(ButtonsTest, ButtonSizesAndCaption) {
    const float bw = theme::border::width;
    struct Case {
        ButtonSize size;
        float padding_base, font_size;
    };
    // The last case uses a size outside the named ones in this table. It takes the padding and
    // font of Size72, 24 and 34, but its height still follows its own value of 50.
    const Case cases[] = {{ButtonSize::Size32, 12, 20}, {ButtonSize::Size48, 12, 27}, {ButtonSize::Size60, 21, 30},
                          {ButtonSize::Size72, 24, 34}, {ButtonSize::Size78, 36, 39}, {ButtonSize{50}, 24, 34}};
    for (const Case& c : cases) {
        auto* button = context.create_element<Button>(root, "héllo go", ButtonStyle::Primary, c.size);
        // The height and padding properties exclude the border, so one border width per side is
        // subtracted. Size48 therefore sets 48 - 2 * bw as its height and 12 - 2 * bw as its left
        // padding.
        EXPECT_FLOAT_EQ(number_of(button, P::Height), static_cast<float>(c.size) - 2 * bw);
        EXPECT_FLOAT_EQ(number_of(button, P::PaddingLeft), c.padding_base - 2 * bw);
        // Child 0 is the focus ring and child 1 the caption, so a change in creation order would
        // break this cast.
        auto* label = static_cast<Label*>(button->get_children()[1]);
        EXPECT_FLOAT_EQ(number_of(label, P::FontSize), c.font_size);
        step();
        // Only ASCII letters are raised, so é keeps its lower case. Captions are read after a step
        // because text reaches the document with the queued work.
        EXPECT_EQ(text_of(label), "HéLLO GO");
        button->set_text("again");
        step();
        EXPECT_EQ(text_of(label), "AGAIN");
    }
    EXPECT_EQ(upper_text("ça va, über"), "çA VA, üBER");
}

TEST_F(ButtonsTest, FocusRingPulsesWhileTheParentHasFocus) {
    Button* button = make_button();
    // The ring is the button's first child, and the cast relies on that position.
    auto* ring = static_cast<FocusBorder*>(button->get_children()[0]);
    step();
    // At rest the ring keeps its colour but has alpha 0, so it is present and invisible.
    EXPECT_EQ(colour_of(ring, P::BorderTopColor), theme_colour(C::PrimaryL, 0));
    button->focus();
    step();
    // The ring's alpha pulses while the button is focused, so the test asks for a non-zero value
    // rather than an exact one.
    EXPECT_NE(colour_of(ring, P::BorderTopColor).a, 0);
    button->blur();
    step();
    EXPECT_EQ(colour_of(ring, P::BorderTopColor), theme_colour(C::PrimaryL, 0));
    // The negative offset places the ring outside the button, six border widths to the left.
    EXPECT_FLOAT_EQ(number_of(ring, P::Left), -6 * theme::border::width);
}

TEST_F(ButtonsTest, PillButtonIconsLabelsAndClicks) {
    struct Case {
        uint32_t size;
        float icon_height, padding;
    };
    // Icon height does not scale with the pill: size 20 has a 16 pixel icon, size 32 only 12. Each
    // size needs its own row here.
    const Case cases[] = {{20, 16, 2}, {32, 12, 6}, {72, 40, 16}, {48, 32, 16}};
    for (const Case& c : cases) {
        auto* pill = context.create_element<PillButton>(root, "", "icons/Play.svg", ButtonStyle::Primary,
                                                        PillButtonSize{c.size});
        // An empty caption creates no label, so the icon is the last of two children.
        ASSERT_EQ(pill->get_children().size(), 2u) << c.size;
        EXPECT_EQ(pill->get_children()[1]->get_type_name(), "Svg");
        EXPECT_FLOAT_EQ(number_of(pill->get_children()[1], P::Height), c.icon_height) << c.size;
        EXPECT_FLOAT_EQ(number_of(pill, P::PaddingLeft), c.padding) << c.size;
    }
    auto* text_only =
        context.create_element<PillButton>(root, "Mods", "", ButtonStyle::Neutral, PillButtonSize::Size32);
    ASSERT_EQ(text_only->get_children().size(), 2u);
    // The gap belongs to the label and is set only when an icon precedes it. Without an icon the
    // property is absent, and with one it is 8, as checked on the next pill.
    EXPECT_EQ(text_only->get_children()[1]->get_base()->local_property(P::MarginLeft), nullptr);
    // An alpha of 204 out of 255 is 80 percent.
    EXPECT_EQ(colour_of(text_only, P::BorderTopColor), theme_colour(C::Text, 204));

    auto* both =
        context.create_element<PillButton>(root, "Go", "icons/Play.svg", ButtonStyle::Ghost, PillButtonSize::Size72);
    both->set_position(Position::Absolute);
    both->set_left(400, Unit::Px);
    both->set_top(400, Unit::Px);
    Element* icon = both->get_children()[1];
    EXPECT_FLOAT_EQ(number_of(both->get_children()[2], P::MarginLeft), 8);
    EXPECT_EQ(colour_of(both, P::BackgroundColor), theme_colour(C::Text, 0));
    int pressed = 0;
    both->add_pressed_callback([&] { ++pressed; });
    step();
    click_on(both);
    EXPECT_EQ(pressed, 1);
    // The click leaves the pointer over the pill, so these colours are read with the pointer still
    // there.
    EXPECT_EQ(colour_of(icon, P::ImageColor), theme_colour(C::Text));
    EXPECT_EQ(colour_of(both, P::BorderTopColor), theme_colour(C::Text, 77));
    // The icon follows the enabled state at once, without a step, and the next click must leave
    // the count at 1.
    both->set_enabled(false);
    EXPECT_EQ(colour_of(icon, P::ImageColor), theme_colour(C::TextDim));
    click_on(both);
    EXPECT_EQ(pressed, 1);

    // The style is applied while the pill is disabled. The icon must take Warning immediately, and
    // enabling afterwards must not bring back the earlier Text colour.
    both->apply_theme_style(C::Warning, false, true);
    EXPECT_EQ(colour_of(icon, P::ImageColor), theme_colour(C::Warning));
    both->set_enabled(true);
    EXPECT_EQ(colour_of(icon, P::ImageColor), theme_colour(C::Warning));
}

// Presses are the left button going down; clicks and drags report their
// positions; a disabled clickable reports nothing.
TEST_F(ButtonsTest, ClickableReportsPressesClicksAndDrags) {
    auto* area = context.create_element<Clickable>(root, true);
    area->set_position(Position::Absolute);
    area->set_left(50, Unit::Px);
    area->set_top(50, Unit::Px);
    area->set_width(200, Unit::Px);
    area->set_height(100, Unit::Px);
    // The callbacks append to one shared log, so the order between presses, clicks and drags can
    // be checked as well as their contents.
    std::vector<std::string> log;
    area->add_pressed_callback(
        [&](float x, float y) { log.push_back("press " + std::to_string(int(x)) + "," + std::to_string(int(y))); });
    area->add_clicked_callback([&](float x, float) { log.push_back("click " + std::to_string(int(x))); });
    area->add_dragged_callback([&](float x, float, DragPhase phase) {
        log.push_back("drag " + std::to_string(int(x)) + " " + std::to_string(static_cast<int>(phase)));
    });
    step();

    // The area starts at 50,50, yet the press reports 60,70 and not 10,20: positions are in
    // document pixels, not relative to the element.
    press(60, 70);
    EXPECT_EQ(log, (std::vector<std::string>{"press 60,70", "click 60"}));
    log.clear();
    press(60, 70, doc::MouseButton::Right);
    // Only press entries are ruled out for the right button. Other kinds of entry are left open.
    for (const std::string& entry : log)
        EXPECT_EQ(entry.rfind("press", 0), std::string::npos) << entry;

    log.clear();
    // The press helper releases the button at once, so a drag has to send its events by hand, with
    // the context closed around them as the helpers do.
    context.close();
    main_context().process_mouse_move(60, 70);
    main_context().process_mouse_button_down(doc::MouseButton::Left);
    main_context().process_mouse_move(120, 70);
    main_context().process_mouse_move(150, 70);
    main_context().process_mouse_button_up(doc::MouseButton::Left);
    context.open();
    // The number of drag entries is not fixed. What must hold is that the press comes first, a
    // drag follows it, and phase 2 is reported at x 150, where the button is released.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "press 60,70");
    EXPECT_EQ(log[1].substr(0, 5), "drag ");
    EXPECT_NE(std::find(log.begin(), log.end(), "drag 150 2"), log.end());

    area->set_enabled(false);
    log.clear();
    press(60, 70);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonsTest, ConfigPageHeaderAndFooter) {
    auto* page = context.create_element<ConfigPage>(root, 0u);
    const float lg = theme::border::radius_lg;
    ASSERT_EQ(page->get_children().size(), 3u);
    // Header and footer sit at the two ends of the page's three children. They exist from creation
    // but are not displayed.
    auto* header = static_cast<ConfigHeaderFooter*>(page->get_children()[0]);
    auto* footer = static_cast<ConfigHeaderFooter*>(page->get_children()[2]);
    EXPECT_EQ(header->get_display(), Display::None);
    EXPECT_EQ(footer->get_display(), Display::None);
    EXPECT_FLOAT_EQ(number_of(page, P::BorderBottomLeftRadius), lg);

    // Adding returns the existing child and shows it instead of creating a second one, so the
    // pointer taken above stays the one to compare with.
    EXPECT_EQ(page->add_header(), header);
    EXPECT_EQ(header->get_display(), Display::Flex);
    EXPECT_EQ(page->add_footer(), footer);
    // The page rounds its bottom corners only while the footer is hidden: the radius goes from lg
    // to 0 when the footer is added and back to lg when it is hidden.
    EXPECT_FLOAT_EQ(number_of(page, P::BorderBottomLeftRadius), 0);
    EXPECT_FLOAT_EQ(number_of(page, P::BorderBottomRightRadius), 0);
    page->hide_footer();
    EXPECT_EQ(footer->get_display(), Display::None);
    EXPECT_FLOAT_EQ(number_of(page, P::BorderBottomRightRadius), lg);
    page->hide_header();
    EXPECT_EQ(header->get_display(), Display::None);

    EXPECT_TRUE(header->get_is_nav_container());
    EXPECT_EQ(header->get_left()->get_nav_type(), NavigationType::Horizontal);
    EXPECT_FLOAT_EQ(number_of(footer, P::BorderTopWidth), theme::border::width);
    EXPECT_EQ(page->get_body()->get_children().size(), 2u);
}

TEST_F(ButtonsTest, LabelsImagesAndTypeNamesInIds) {
    auto* heading = context.create_element<Label>(root, "Hi", LabelStyle::Heading);
    // Style 4 sets no font size, so the property stays absent instead of receiving a default.
    auto* plain = context.create_element<Label>(root, "Plain", LabelStyle{4});
    auto* image = context.create_element<Image>(root, "images/logo.png");
    auto* svg = context.create_element<Svg>(root, "icons/Question.svg");
    step();
    EXPECT_FLOAT_EQ(number_of(heading, P::FontSize),
                    theme::get_typography_preset(theme::Typography::Heading)->font_size);
    EXPECT_EQ(plain->get_base()->local_property(P::FontSize), nullptr);
    EXPECT_EQ(text_of(heading), "Hi");
    EXPECT_EQ(*image->get_base()->attribute("src"), "images/logo.png");
    EXPECT_EQ(image->get_base()->tag(), "img");
    EXPECT_EQ(svg->get_base()->tag(), "svg");
    // An id joins the element's type name and its key. The type name can differ from the class
    // name: Image uses ImageView, as the last check shows.
    EXPECT_EQ(svg->get_id(), "Svg-" + std::to_string(svg->get_resource_id().slot_map_key));
    EXPECT_EQ(image->get_id().rfind("ImageView-", 0), 0u);
}
