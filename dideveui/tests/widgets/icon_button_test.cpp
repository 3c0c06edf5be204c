/*
 * Checks how an icon button's dimensions, colours and callbacks follow from its size, style and
 * state. Tests build buttons through `make`, change their state with the pointer, with focus or by
 * switching on a named style, and read the resulting properties back through the shared helpers.
 * Tests that use the pointer call `step` first, because the pointer is aimed at the box the button
 * occupies. The border width belongs to the theme and not to one button, so the test that changes
 * it also puts it back.
 */
#include "widget_test_support.hpp"

#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>

#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using C = theme::color;

namespace {

struct IconButtonTest : WidgetFixture {
    // Buttons made in one test all sit at the same spot, so a later one covers an earlier one.
    // Pointer checks therefore belong before a second button is made.
    IconButton* make(ButtonStyle style = ButtonStyle::Primary, IconButtonSize size = IconButtonSize::Medium) {
        auto* button = context.create_element<IconButton>(root, "icons/Gear.svg", style, size);
        button->set_position(Position::Absolute);
        button->set_left(300, Unit::Px);
        button->set_top(300, Unit::Px);
        return button;
    }
    // A point on the button's own box, beside its icon.
    void hover_edge(IconButton* button) {
        // At half height a fully rounded button reaches its full width, so a point 3 units in from
        // the left is still inside it; nearer the top or bottom the same offset would fall outside
        // the curve.
        doc::Rect box = button->get_base()->absolute_border_box();
        hover(box.x + 3, box.y + box.height / 2);
    }
};

} // namespace

TEST_F(IconButtonTest, SizesIconsAndFocusRing) {
    const float bw = theme::border::width;
    struct Case {
        uint32_t size;
        float icon;
    };
    // Size 44 takes the same 32 icon as size 56, so the icon does not scale in proportion to the
    // button.
    for (const Case& c : {Case{20, 16}, Case{32, 24}, Case{56, 32}, Case{72, 40}, Case{44, 32}}) {
        IconButton* button = make(ButtonStyle::Primary, IconButtonSize{c.size});
        const float inner = static_cast<float>(c.size) - 2 * bw;
        // Width and height are pinned by equal minimum and maximum values, so a layout around the
        // button cannot stretch or squash it.
        for (P id : {P::Width, P::MinWidth, P::MaxWidth, P::Height, P::MinHeight, P::MaxHeight})
            EXPECT_FLOAT_EQ(number_of(button, id), inner) << c.size;
        EXPECT_FLOAT_EQ(number_of(button, P::BorderTopLeftRadius), inner / 2);
        EXPECT_FLOAT_EQ(number_of(button->get_icon(), P::Width), c.icon) << c.size;
        EXPECT_FLOAT_EQ(number_of(button->get_focus_border(), P::BorderTopLeftRadius),
                        static_cast<float>(c.size) + 4 * bw);
    }
    // A button made after this call picks up the new width: 56 - 2 * 1.1 = 53.8 for the box and 56
    // + 4 * 1.1 = 60.4 for the focus ring. `bw` is a copy taken earlier, which is why it can
    // restore the old value at the end.
    theme::set_border_width(1.1f);
    IconButton* medium = make();
    EXPECT_NEAR(number_of(medium, P::Width), 53.8f, 1e-4);
    EXPECT_NEAR(number_of(medium->get_focus_border(), P::BorderTopLeftRadius), 60.4f, 1e-4);
    theme::set_border_width(bw);
}

TEST_F(IconButtonTest, StyleAlphas) {
    struct Case {
        ButtonStyle style;
        C colour;
        int base_border, base_background, state_border, state_background;
    };
    const int elevated = theme::get_theme_color(C::Elevated).a;
    // Alphas run from 0 to 255. Danger goes from a faint fill of 13 to 77 on focus, while Ghost
    // has neither border nor fill until then.
    const Case cases[] = {
        {ButtonStyle::Danger, C::Danger, 204, 13, 255, 77},
        {ButtonStyle::Neutral, C::Elevated, theme::get_theme_color(C::ElevatedBorder).a,
         theme::get_theme_color(C::ElevatedSoft).a, theme::get_theme_color(C::ElevatedBorderHard).a, elevated},
        {ButtonStyle::Ghost, C::Elevated, 0, 0, elevated, elevated},
    };
    for (const Case& c : cases) {
        IconButton* button = make(c.style);
        EXPECT_EQ(colour_of(button, P::BorderTopColor), theme_colour(c.colour, c.base_border));
        EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(c.colour, c.base_background));
        button->set_style_enabled("focus", true);
        EXPECT_EQ(colour_of(button, P::BorderTopColor), theme_colour(c.colour, c.state_border));
        EXPECT_EQ(colour_of(button, P::BackgroundColor), theme_colour(c.colour, c.state_background));
    }
    // With the flag set, the border starts fully transparent and hover raises it to alpha 77.
    IconButton* flat = make();
    flat->apply_theme_style(C::Success, true);
    EXPECT_EQ(colour_of(flat, P::BorderTopColor), theme_colour(C::Success, 0));
    flat->set_style_enabled("hover", true);
    EXPECT_EQ(colour_of(flat, P::BorderTopColor), theme_colour(C::Success, 77));
}

TEST_F(IconButtonTest, ClicksHoverAndDisabled) {
    IconButton* button = make();
    int pressed = 0;
    std::vector<bool> focus;
    button->add_pressed_callback([&] { ++pressed; });
    button->focus_callback = [&](bool on) { focus.push_back(on); };
    step();
    click_on(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(focus, (std::vector<bool>{true}));
    hover_edge(button);
    EXPECT_EQ(colour_of(button->get_icon(), P::ImageColor), theme_colour(C::Text));
    // Moving the pointer off the button dims the icon again, although the click above gave the
    // button focus.
    hover(-10, -10);
    EXPECT_EQ(colour_of(button->get_icon(), P::ImageColor), theme_colour(C::TextDim));

    button->set_enabled(false);
    step();
    click_on(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button->is_focusable());
    hover_edge(button);
    EXPECT_EQ(colour_of(button->get_icon(), P::ImageColor), theme_colour(C::TextDim));
    EXPECT_FLOAT_EQ(number_of(button, P::Opacity), 0.5f);
}

TEST_F(IconButtonTest, QuietAndFramedLooks) {
    IconButton* quiet = make(ButtonStyle::Secondary);
    quiet->set_kit_quiet(28);
    step();
    EXPECT_EQ(quiet->get_focus_border()->get_display(), Display::None);
    EXPECT_EQ(colour_of(quiet, P::BackgroundColor), theme_colour(C::Transparent));
    EXPECT_FLOAT_EQ(number_of(quiet->get_icon(), P::Height), 28);
    // The resting icon has alpha 179, about 70 percent of 255; hovering brings it to the full text
    // colour.
    EXPECT_EQ(colour_of(quiet->get_icon(), P::ImageColor), theme_colour(C::TextDim, 179));
    hover_edge(quiet);
    EXPECT_EQ(colour_of(quiet->get_icon(), P::ImageColor), theme_colour(C::Text));
    EXPECT_EQ(colour_of(quiet, P::BackgroundColor), theme_colour(C::Transparent));
    // The pointer is still over the button, so focus has to win over hover here, and blurring has
    // to fall back to the hover colour and not to the dim one.
    quiet->focus();
    EXPECT_EQ(colour_of(quiet->get_icon(), P::ImageColor), theme_colour(C::SecondaryL));
    quiet->blur();
    EXPECT_EQ(colour_of(quiet->get_icon(), P::ImageColor), theme_colour(C::Text));

    IconButton* framed = make();
    framed->set_kit_framed(64, 30);
    EXPECT_FLOAT_EQ(number_of(framed, P::Width), 64 - 2 * theme::border::width);
    EXPECT_FLOAT_EQ(number_of(framed, P::BorderTopLeftRadius), theme::border::radius_md);
    EXPECT_EQ(colour_of(framed->get_icon(), P::ImageColor), theme_colour(C::Text));
    // Passing false for both flags leaves a framed icon in the full text colour, unlike the quiet
    // look, whose icon is dim at rest.
    framed->update_kit_icon(false, false);
    EXPECT_EQ(colour_of(framed->get_icon(), P::ImageColor), theme_colour(C::Text));
    framed->set_style_enabled("focus", true);
    EXPECT_EQ(colour_of(framed, P::BackgroundColor), theme_colour(C::Primary));
}
