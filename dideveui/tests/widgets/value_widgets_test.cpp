/*
 * Drives the radio, slider and select widgets with direct setters, pointer presses, arrow keys and
 * text events, then checks that the stored value, the shown state and the reported changes agree.
 * Each test builds its widgets in the fixture's context, and most attach callbacks that record
 * what is reported. Setting a radio or slider from code stays silent while user input notifies, so
 * those records tell the two paths apart. Before a press or a box measurement, step() runs so that
 * positions are read after the frame work.
 */
#include "widget_test_support.hpp"

#include <dideveui/ui_clickable.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_select.hpp>
#include <dideveui/ui_slider.hpp>

#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
using C = theme::color;

namespace {

struct ValueWidgetsTest : WidgetFixture {
    // Adding the first label also selects it, so a radio built here starts at index 0 without a
    // set_index call.
    Radio* make_radio(std::initializer_list<const char*> labels) {
        auto* radio = context.create_element<Radio>(root);
        radio->set_position(Position::Absolute);
        radio->set_top(100, Unit::Px);
        radio->set_left(100, Unit::Px);
        for (const char* label : labels)
            radio->add_option(label);
        return radio;
    }
    Slider* make_slider(SliderType type = SliderType::Integer) {
        auto* slider = context.create_element<Slider>(root, type);
        slider->set_position(Position::Absolute);
        slider->set_top(300, Unit::Px);
        slider->set_left(100, Unit::Px);
        slider->set_width(600, Unit::Px);
        return slider;
    }
    // Reads the style on each option rather than the radio's index, because the two can differ: an
    // index past the end checks nothing.
    static std::vector<bool> checked_options(Radio* radio) {
        std::vector<bool> checked;
        for (RadioOption* option : radio->get_options())
            checked.push_back(option->is_style_enabled("checked"));
        return checked;
    }
    // Counts by resolved background colour, so it reports what the bar shows and not what the
    // slider stores.
    static int lit_segments(Slider* slider) {
        int lit = 0;
        for (Element* segment : slider->get_segments())
            lit += colour_of(segment, P::BackgroundColor) == theme_colour(C::Success) ? 1 : 0;
        return lit;
    }
};

} // namespace

TEST_F(ValueWidgetsTest, RadioFirstOptionAndSetIndex) {
    auto* radio = context.create_element<Radio>(root);
    std::vector<uint32_t> changes;
    radio->add_index_changed_callback([&](uint32_t index) { changes.push_back(index); });
    // With no options there is nothing to select, and this index does not survive: the first
    // option added brings it to 0.
    radio->set_index(2);
    radio->add_option("Off");
    EXPECT_EQ(radio->get_index(), 0u);
    radio->add_option("On");
    radio->add_option("Auto");
    EXPECT_EQ(checked_options(radio), (std::vector<bool>{true, false, false}));
    // Primary focus belongs to the checked option and leaves it when the selection moves.
    EXPECT_TRUE(radio->get_options()[0]->get_is_primary_focus());

    radio->set_index(2);
    EXPECT_EQ(checked_options(radio), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(radio->get_options()[0]->get_is_primary_focus());
    // An index past the last option is neither clamped nor refused. It is stored as 7 and leaves
    // all three options unchecked.
    radio->set_index(7);
    EXPECT_EQ(checked_options(radio), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(std::get<uint32_t>(radio->get_element_value()), 7u);

    struct Case {
        ElementValue value;
        uint32_t index;
    };
    // Fractions are cut, not rounded: 2.9 selects 2 and 0.4 selects 0. The empty value comes last,
    // when the index is already 0, and ends at 0 too.
    const Case cases[] = {{uint32_t{1}, 1}, {2.9f, 2}, {0.4, 0}, {std::monostate{}, 0}};
    for (const Case& c : cases) {
        radio->set_input_value(c.value);
        EXPECT_EQ(radio->get_index(), c.index);
    }
    // Neither set_index, add_option nor set_input_value reports a change.
    EXPECT_TRUE(changes.empty());
}

TEST_F(ValueWidgetsTest, RadioPressesFocusThenNotify) {
    Radio* radio = make_radio({"Low", "Mid", "High"});
    std::vector<std::string> log;
    radio->add_index_changed_callback([&](uint32_t index) {
        // Looks up the style during the callback, which proves that the pressed option already has
        // focus when the change is reported.
        bool focused = radio->get_options()[index]->is_style_enabled("focus");
        log.push_back("changed " + std::to_string(index) + (focused ? " focused" : ""));
    });
    radio->set_focus_callback([&](bool focused) { log.push_back(focused ? "focus" : "blur"); });
    step();

    click_on(radio->get_options()[2]);
    // Pressing the option that is already selected and focused adds nothing to the log.
    click_on(radio->get_options()[2]);
    EXPECT_EQ(radio->get_index(), 2u);
    EXPECT_EQ(checked_options(radio), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "changed 2 focused"}));

    // The arrow keys walk the options; the options' own presses select.
    key(doc::Key::Left);
    EXPECT_TRUE(radio->get_options()[1]->is_style_enabled("focus"));
    EXPECT_EQ(radio->get_index(), 2u);

    radio->set_enabled(false);
    for (RadioOption* option : radio->get_options())
        EXPECT_TRUE(option->is_style_enabled("disabled"));
}

TEST_F(ValueWidgetsTest, SliderSnapsAndShowsValues) {
    struct Case {
        SliderType type;
        double min, max, step;
        // Affects the label of the Double row, where 0.5 with two digits reads "0.50".
        int precision;
        double set;
        // Kept as given when the step is 0, even beyond the maximum, as 150 shows.
        double stored;
        int lit;
        const char* label;
    };
    // Lit segments are the rounded share of ten, with at least one above the minimum: 44 lights 4,
    // 45 lights 5 and 0.5 still lights 1. For -2.7 in -10 to 10 the share is 7.3 / 20, so 3.65
    // lights 4. Steps count from zero, not from the minimum: with step 3, 7.4 becomes 6, and 1
    // becomes 0, below the minimum of 1. Whole-number labels drop the fraction, so 49.9 reads
    // "49%" and -2.7 reads "-2". The unlisted type 5 is labelled like Integer.
    const Case cases[] = {
        {SliderType::Integer, 0, 100, 0, 0, 150, 150, 10, "150"},
        {SliderType::Integer, 0, 100, 0, 0, 0.5, 0.5, 1, "0"},
        {SliderType::Integer, 0, 100, 0, 0, 0, 0, 0, "0"},
        {SliderType::Integer, 0, 100, 0, 0, 44, 44, 4, "44"},
        {SliderType::Integer, 0, 100, 0, 0, 45, 45, 5, "45"},
        {SliderType::Percent, 0, 100, 0, 0, 49.9, 49.9, 5, "49%"},
        {SliderType::Double, 0, 1, 0, 2, 0.5, 0.5, 5, "0.50"},
        {SliderType::Integer, -10, 10, 0, 0, -2.7, -2.7, 4, "-2"},
        {SliderType::Integer, 1, 10, 3, 0, 1, 0, 0, "0"},
        {SliderType::Integer, 1, 10, 3, 0, 7.4, 6, 6, "6"},
        {SliderType{5}, 0, 100, 0, 0, 12.5, 12.5, 1, "12"},
    };
    for (const Case& c : cases) {
        // The sliders share one position, which does not matter here because the loop presses none
        // of them.
        Slider* slider = make_slider(c.type);
        slider->set_min_value(c.min);
        slider->set_max_value(c.max);
        slider->set_step_value(c.step);
        slider->set_precision(c.precision);
        int calls = 0;
        slider->add_value_changed_callback([&](double) { ++calls; });
        slider->set_value(c.set);
        step();
        EXPECT_DOUBLE_EQ(slider->get_value(), c.stored) << c.label;
        EXPECT_EQ(lit_segments(slider), c.lit) << c.label;
        EXPECT_EQ(text_of(slider->get_value_label()), c.label);
        EXPECT_EQ(calls, 0);
    }
    Slider* slider = make_slider();
    slider->set_value(150);
    // The handle stops at the end of the bar although the stored value is 150.
    EXPECT_FLOAT_EQ(number_of(slider->get_handle(), P::Left), 100);
    EXPECT_EQ(slider->get_handle()->get_base()->local_property(P::Left)->unit, doc::Unit::Percent);
}

// A percent slider's bar keeps its width from 0% to 100%: the value's
// label has room for its widest text, so the segments do not move.
TEST_F(ValueWidgetsTest, SliderBarKeepsItsWidthAsTheValueChanges) {
    Slider* slider = make_slider(SliderType::Percent);
    std::vector<float> widths;
    for (double value : {0.0, 5.0, 25.0, 100.0}) {
        slider->set_value(value);
        step();
        widths.push_back(slider->get_bar()->get_base()->absolute_border_box().width);
    }
    // Compares exactly, so even a tiny shift in width fails.
    EXPECT_EQ(widths, std::vector<float>(4, widths.front()));
}

TEST_F(ValueWidgetsTest, SliderFollowsPointerAndArrowKeys) {
    Slider* slider = make_slider();
    slider->set_min_value(0);
    slider->set_max_value(1);
    slider->set_step_value(0.25);
    std::vector<double> values;
    slider->add_value_changed_callback([&](double value) { values.push_back(value); });
    step();

    Clickable* bar = slider->get_bar();
    doc::Rect box = bar->get_base()->absolute_border_box();
    // Turns a share of the bar into a window x coordinate, using the box measured once after
    // step().
    auto at = [&](double fraction) { return box.x + static_cast<float>(fraction) * bar->get_client_width(); };
    float y = box.y + box.height / 2;
    // 0.3 / 0.25 is 1.2, which rounds to one step, 0.25. The later press at 0.95 gives 3.8, so
    // four steps, 1.0.
    press(at(0.3), y);
    EXPECT_DOUBLE_EQ(slider->get_value(), 0.25);
    EXPECT_TRUE(slider->get_handle()->is_style_enabled("focus"));
    press(at(0.95), y);
    EXPECT_DOUBLE_EQ(slider->get_value(), 1.0);

    key(doc::Key::Left);
    EXPECT_DOUBLE_EQ(slider->get_value(), 0.75);
    key(doc::Key::Right);
    // Already at the maximum, so this press changes nothing and adds no fifth entry to the record.
    key(doc::Key::Right);
    EXPECT_DOUBLE_EQ(slider->get_value(), 1.0);
    EXPECT_EQ(values, (std::vector<double>{0.25, 1.0, 0.75, 1.0}));
    // The slider itself holds the focus, while its handle wears the focus style.
    EXPECT_EQ(context.get_focused_element(), slider);

    slider->set_input_value(0.5f);
    EXPECT_DOUBLE_EQ(slider->get_value(), 0.5);
    EXPECT_DOUBLE_EQ(std::get<double>(slider->get_element_value()), 0.5);
    slider->set_enabled(false);
    step();
    EXPECT_EQ(colour_of(slider->get_handle(), P::BackgroundColor), theme_colour(C::BW25));
}

TEST_F(ValueWidgetsTest, SelectChoosesThroughTheDocument) {
    std::vector<SelectOption> options = {{"Keyboard", "kb", 10}, {"Controller", "pad", 11}, {"Touch", "touch", 12}};
    auto* holder = context.create_element<Element>(root, 0u, "div", false);
    holder->set_position(Position::Absolute);
    holder->set_left(100, Unit::Px);
    holder->set_top(100, Unit::Px);
    holder->set_width(400, Unit::Px);
    auto* select = context.create_element<Select>(holder, options, "pad");
    // The initial value is matched against each option's value, the second string, not its label.
    EXPECT_EQ(select->get_selected_index(), 1);
    EXPECT_TRUE(select->get_option_elements()[1]->is_active());
    EXPECT_EQ(select->get_wrapper()->get_parent(), holder);
    // The select sits inside a wrapper of its own, and the wrapper is what hangs under the
    // requested parent.
    EXPECT_EQ(select->get_parent(), select->get_wrapper());
    std::vector<std::string> log;
    select->add_change_callback([&](SelectOption& option, int32_t index) {
        log.push_back(option.label + " " + std::to_string(index) + " " + std::to_string(option.number));
    });
    step();

    click_on(select);
    step();
    EXPECT_TRUE(select->is_open());
    // The open state gives the caret a transform of its own.
    const doc::Transform* rotation = select->get_caret()->get_base()->local_property(P::Transform)->transform_value();
    ASSERT_NE(rotation, nullptr);
    // The first press only opened the list. This one selects, reports once and closes it.
    click_on(select->get_option_elements()[2]);
    step();
    EXPECT_FALSE(select->is_open());
    EXPECT_EQ(log, (std::vector<std::string>{"Touch 2 12"}));
    EXPECT_EQ(select->get_selected_index(), 2);
    EXPECT_FALSE(select->get_option_elements()[1]->is_active());
    EXPECT_TRUE(select->get_option_elements()[2]->is_active());

    // An unknown value keeps the selection.
    select->handle_event(Event::text_event("nothing"));
    EXPECT_EQ(select->get_selected_index(), 2);
    EXPECT_EQ(log.size(), 1u);

    select->focus();
    // Focusing the select shows on its wrapper, so styling must look there.
    EXPECT_TRUE(select->get_wrapper()->is_style_enabled("focus"));
}

TEST_F(ValueWidgetsTest, SelectWithRepeatedValuesReportsTheLastMatch) {
    std::vector<SelectOption> options = {{"A", "same", 1}, {"B", "other", 2}, {"C", "same", 3}};
    auto* select = context.create_element<Select>(root, options, "missing");
    // No match leaves the index at -1 and no option active.
    EXPECT_EQ(select->get_selected_index(), -1);
    for (Option* option : select->get_option_elements())
        EXPECT_FALSE(option->is_active());
    std::vector<int32_t> reported;
    select->add_change_callback([&](SelectOption&, int32_t index) { reported.push_back(index); });
    select->handle_event(Event::text_event("same"));
    // One event gives one report, carrying index 2, the last of the two matches. Active state goes
    // by value, so options 0 and 2 are both marked.
    EXPECT_EQ(reported, (std::vector<int32_t>{2}));
    EXPECT_TRUE(select->get_option_elements()[0]->is_active());
    EXPECT_FALSE(select->get_option_elements()[1]->is_active());
    EXPECT_TRUE(select->get_option_elements()[2]->is_active());

    select->set_enabled(false);
    // Integer division drops the remainder: an alpha of 255 would give 63.
    const int quarter = theme::get_theme_color(C::ElevatedBorder).a / 4;
    EXPECT_EQ(colour_of(select, P::BorderTopColor), theme_colour(C::ElevatedBorder, quarter));
}
