/*
 * Tests toggles, icon toggles and binding buttons, looking at both their state and the parts they
 * draw. A user's click and a call from code take different paths: a click on a toggle reports the
 * change and lets the knob slide over later updates, whereas `set_checked` moves the knob at once
 * and reports nothing. Time-dependent looks therefore need `step` before they are read, while
 * state and callbacks can be checked right after the click.
 */
#include "widget_test_support.hpp"

#include <dideveui/ui_binding_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_toggle.hpp>
#include <velmor_test/watchdog.hpp>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using C = theme::color;

namespace {

struct TogglesTest : WidgetFixture {
    // Creates an element of any widget type under the root and forwards the remaining arguments to
    // its constructor. The position is fixed, so elements placed in one test lie on top of each
    // other.
    template <typename T, typename... Args>
    T* place(Args&&... args) {
        auto* element = context.create_element<T>(root, std::forward<Args>(args)...);
        element->set_position(Position::Absolute);
        element->set_left(200, Unit::Px);
        element->set_top(200, Unit::Px);
        return element;
    }
    static bool shown(Element* element) { return element->get_display() != Display::None; }
};

} // namespace

// A click slides the knob over several updates at 740 dp/s and stops at
// the target; callbacks run once with the new state.
TEST_F(TogglesTest, ClickAnimatesTheKnobAndNotifiesOnce) {
    auto* toggle = place<Toggle>(ToggleSize::Medium);
    std::vector<bool> changes;
    toggle->add_checked_callback([&](bool on) { changes.push_back(on); });
    step();
    EXPECT_FLOAT_EQ(toggle->get_knob_position(), 6);

    click_on(toggle);
    EXPECT_TRUE(toggle->is_checked());
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    // The state has changed and the callback has run, but the knob has not moved yet; movement
    // starts with the next update.
    EXPECT_FLOAT_EQ(toggle->get_knob_position(), 6);
    std::vector<float> positions;
    // The watchdog follows the knob by the bit pattern of its float, so the smallest movement
    // counts. A knob that stops short of its target ends the loop and fails the checks below,
    // where a plain loop would run for ever.
    velmor_test::Watchdog slide(
        {{"the knob's position", [&] { return std::bit_cast<uint32_t>(toggle->get_knob_position()); }}});
    // The travel from 6 to 54 is 48 units, about 65 ms at the given speed. The exact comparison
    // works because the knob has to land on 54 itself and not merely close to it.
    while (toggle->get_knob_position() != 54 && slide.moving()) {
        step();
        // Keeps a position only when it differs from the last, so two entries mean that at least
        // one stop came before the target.
        if (positions.empty() || positions.back() != toggle->get_knob_position())
            positions.push_back(toggle->get_knob_position());
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 54);
    EXPECT_GE(positions.size(), 2u);
    // Rising order together with a last value of 54 also rules out overshooting and coming back.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_FLOAT_EQ(number_of(toggle->get_knob(), P::Left), 54);
    EXPECT_EQ(colour_of(toggle, P::BackgroundColor), theme_colour(C::Success));
    EXPECT_EQ(colour_of(toggle->get_knob(), P::BackgroundColor), theme_colour(C::Background1));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TogglesTest, SetCheckedJumpsWithoutCallbacks) {
    struct Case {
        ToggleSize size;
        float off, on;
    };
    for (const Case& c : {Case{ToggleSize::Medium, 6, 54}, Case{ToggleSize::Large, 8, 80}}) {
        auto* toggle = place<Toggle>(c.size);
        int calls = 0;
        toggle->add_checked_callback([&](bool) { ++calls; });
        EXPECT_FLOAT_EQ(toggle->get_knob_position(), c.off);
        // No `step` follows, so the knob's position and its left property must both be up to date
        // when the call returns.
        toggle->set_checked(true);
        EXPECT_FLOAT_EQ(toggle->get_knob_position(), c.on);
        EXPECT_FLOAT_EQ(number_of(toggle->get_knob(), P::Left), c.on);
        EXPECT_TRUE(toggle->get_knob()->is_style_enabled("checked"));
        toggle->set_checked(false);
        EXPECT_FLOAT_EQ(toggle->get_knob_position(), c.off);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(TogglesTest, DisabledToggleIgnoresClicksAndFocus) {
    auto* toggle = place<Toggle>(ToggleSize::Medium);
    step();
    toggle->set_enabled(false);
    step();
    click_on(toggle);
    EXPECT_FALSE(toggle->is_checked());
    EXPECT_FALSE(toggle->is_focusable());
    // Disabled colours carry alpha 128, about half of 255.
    EXPECT_EQ(colour_of(toggle->get_knob(), P::BackgroundColor), theme_colour(C::TextDim, 128));
    EXPECT_EQ(colour_of(toggle, P::BorderTopColor), theme_colour(C::BorderSoft, 128));

    toggle->set_enabled(true);
    step();
    std::vector<bool> focus;
    // The callback is attached after re-enabling, so it sees only the focus requested here and not
    // what the earlier click or the disabling caused.
    toggle->focus_callback = [&](bool on) { focus.push_back(on); };
    toggle->focus();
    EXPECT_EQ(focus, (std::vector<bool>{true}));
    EXPECT_EQ(colour_of(toggle, P::BackgroundColor), theme_colour(C::Background3));
    click_on(toggle);
    EXPECT_TRUE(toggle->is_checked());
}

TEST_F(TogglesTest, IconToggleDimsTheIconOfTheOtherState) {
    auto* toggle = place<IconToggle>("icons/Off.svg", "icons/On.svg", ToggleSize::Large);
    // The border and knob have the secondary colour while the toggle is still off, so here it is
    // the icons that tell the two states apart.
    EXPECT_EQ(colour_of(toggle, P::BorderTopColor), theme_colour(C::Secondary));
    EXPECT_EQ(colour_of(toggle->get_knob(), P::BackgroundColor), theme_colour(C::Secondary));
    EXPECT_FLOAT_EQ(number_of(toggle->get_off_icon(), P::Width), 40);
    EXPECT_FLOAT_EQ(number_of(toggle->get_off_icon(), P::Left), 16);
    EXPECT_FLOAT_EQ(number_of(toggle->get_on_icon(), P::Right), 16);
    toggle->set_checked(true);
    // The icon of the current state is at full opacity and the other at half. Both must switch in
    // either direction, so the test goes there and back.
    EXPECT_FLOAT_EQ(number_of(toggle->get_on_icon(), P::Opacity), 1);
    EXPECT_FLOAT_EQ(number_of(toggle->get_off_icon(), P::Opacity), 0.5f);
    toggle->set_checked(false);
    EXPECT_FLOAT_EQ(number_of(toggle->get_on_icon(), P::Opacity), 0.5f);
    EXPECT_FLOAT_EQ(number_of(toggle->get_off_icon(), P::Opacity), 1);
}

TEST_F(TogglesTest, BindingButtonShowsGlyphDashOrQuestionMark) {
    auto* button = place<BindingButton>("");
    struct Case {
        std::string binding;
        bool glyph, dash, question;
        std::string glyph_text;
    };
    // Exactly one of the three parts is visible in each row. The empty binding comes again after
    // the glyph, to show that the button returns to the dash and clears the old glyph text.
    const Case cases[] = {
        {"", false, true, false, ""},
        {"UNKNOWN", false, false, true, ""},
        {"\xe2\x87\x92", true, false, false, "\xe2\x87\x92"},
        {"", false, true, false, ""},
    };
    for (const Case& c : cases) {
        button->set_binding(c.binding);
        step();
        EXPECT_EQ(shown(button->get_glyph()), c.glyph) << c.binding;
        EXPECT_EQ(shown(button->get_dash()), c.dash) << c.binding;
        EXPECT_EQ(shown(button->get_question_icon()), c.question) << c.binding;
        EXPECT_EQ(text_of(button->get_glyph()), c.glyph_text) << c.binding;
    }
    EXPECT_EQ(text_of(button->get_dash()), "\xe2\x80\x94");
}

// Each click runs the pressed callbacks while the old look is still on,
// then switches the record overlay.
TEST_F(TogglesTest, BindingButtonClicksToggleRecording) {
    auto* button = place<BindingButton>("A");
    std::vector<std::string> log;
    // Reads the recording state from inside the callback, which is how the log reveals whether the
    // switch happens before or after the callbacks.
    button->add_pressed_callback(
        [&] { log.push_back(button->is_recording() ? "pressed while recording" : "pressed"); });
    std::vector<bool> focus;
    button->focus_callback = [&](bool on) { focus.push_back(on); };
    step();

    click_on(button);
    EXPECT_TRUE(button->is_recording());
    EXPECT_FLOAT_EQ(number_of(button->get_record_overlay(), P::Opacity), 1);
    EXPECT_FLOAT_EQ(number_of(button->get_glyph(), P::Opacity), 0);
    // The record dot gets its transform from an update, so the property is looked up only after a
    // step.
    step();
    const doc::Property* scale = button->get_record_dot()->get_base()->local_property(P::Transform);
    ASSERT_NE(scale, nullptr);

    click_on(button);
    EXPECT_FALSE(button->is_recording());
    EXPECT_FLOAT_EQ(number_of(button->get_record_overlay(), P::Opacity), 0);
    EXPECT_FLOAT_EQ(number_of(button->get_glyph(), P::Opacity), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "pressed while recording"}));

    button->set_enabled(false);
    // The click on the disabled button must neither add a log entry nor start a recording, so the
    // count stays at the two earlier clicks.
    click_on(button);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(button->is_recording());

    // The first click focused the button; a focused button shimmers.
    ASSERT_FALSE(focus.empty());
    EXPECT_TRUE(focus.front());
    button->set_enabled(true);
    step();
    button->focus();
    step();
    EXPECT_TRUE(button->is_style_enabled("focus"));
    // The shimmer changes the border colour over time, so the test only asks that it differs from
    // the resting colour.
    EXPECT_NE(colour_of(button, P::BorderTopColor), theme_colour(C::BorderSoft));
}
