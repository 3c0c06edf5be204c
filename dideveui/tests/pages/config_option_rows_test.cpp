/*
 * Drives the rows that show a configuration's options and checks both directions of their traffic.
 * The fixture fills two configurations with the same four options and builds rows on request,
 * wired to callbacks that just record what a row sends and which option it reports as hovered.
 * Towards the row, a test changes the configuration and then calls the matching update method,
 * which makes the row read the option again. Towards the configuration, a click on the row's
 * widget must send the option's id and value through the callback, while a mere update must send
 * nothing.
 */
#include "widget_test_support.hpp"

#include <dideveui/config_option_rows.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_slider.hpp>
#include <dideveui/ui_text_input.hpp>
#include <dideveui/ui_toggle.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
namespace cfg = dideve::config;

namespace {

using Sent = std::vector<std::pair<std::string, cfg::ConfigValueVariant>>;

struct OptionRowsTest : WidgetFixture {
    void SetUp() override {
        WidgetFixture::SetUp();
        // The enum's values 0 and 4 differ from its positions 0 and 1, so a row that mixed up
        // value and index would be caught. Both configurations start equal, so a difference
        // between their rows comes from what a test sets.
        for (cfg::Config* each : {&config, &confirmed}) {
            each->add_enum_option("mode", "Window mode", "", {{0u, "windowed", "Windowed"}, {4u, "full", "Full"}}, 4);
            each->add_bool_option("vsync", "Vsync", "", true);
            each->add_number_option("scale", "", "", 1, 4, 1, 0, false, 2);
            each->add_string_option("name", "Name", "", "Hawks");
        }
    }
    // Builds a row for the option under the root and lays it out before returning it. Extra
    // arguments follow the callbacks, such as the button text of an action row. The row is given
    // the configuration's address, so later changes to it are seen by the row's update methods.
    template <typename Row, typename... Extra>
    Row* row(cfg::Config& from, const std::string& id, Extra... extra) {
        Row* made = context.create_element<Row>(
            root, id, index_of(from, id), &from,
            [this](const std::string& option, cfg::ConfigValueVariant value) {
                sent.emplace_back(option, std::move(value));
            },
            [this](const std::string& option) { hovered.push_back(option); }, extra...);
        step();
        return made;
    }
    // Rows are created by position, so the id is turned into one: "scale" gives 2. The id must
    // exist in the configuration, as the loop ends on a match.
    static size_t index_of(const cfg::Config& from, const std::string& id) {
        for (size_t i = 0;; ++i) {
            if (from.get_option(i).id == id)
                return i;
        }
    }
    // Steps first, so that text changed just before the call is the text that is read.
    std::string text(Element* element) {
        step();
        return subtree_text(element->get_base());
    }
    cfg::Config config{"Graphics", "graphics", false};
    cfg::Config confirmed{"Video", "video", true};
    // Kept in the order sent. Tests compare the whole list, so a second or unexpected send fails
    // as well as a wrong value.
    Sent sent;
    std::vector<std::string> hovered;
};

TEST_F(OptionRowsTest, EnumRowSelectsByValueAndSendsTheChoicesValue) {
    auto* mode = row<ConfigOptionEnum>(config, "mode");
    EXPECT_EQ(text(mode->get_name_label()), "WINDOW MODE");
    // The default value 4 belongs to the second choice, hence index 1.
    EXPECT_EQ(mode->get_radio()->get_index(), 1u);

    // A stored value that matches no choice selects none and sends nothing.
    config.set_option_value("mode", cfg::ConfigValueVariant(7u));
    mode->update_value();
    // With no match the index is the number of choices, here 2, one past the last valid index.
    EXPECT_EQ(mode->get_radio()->get_index(), 2u);
    EXPECT_TRUE(sent.empty());

    click_on(mode->get_radio()->get_options()[1]);
    // The choice at index 1 must send its value 4, not its index.
    EXPECT_EQ(sent, (Sent{{"mode", cfg::ConfigValueVariant(4u)}}));
    EXPECT_FALSE(hovered.empty());
    // Just the last report is compared, which leaves open how often the row reports during the
    // click.
    EXPECT_EQ(hovered.back(), "mode");
}

// A row too narrow for its name and its choices keeps the name on one line
// and whole, and puts the choices on a line below it, at the row's right.
TEST_F(OptionRowsTest, ANarrowRowKeepsItsNameOnOneLine) {
    // Added to this one configuration after the four options from SetUp, so its position is 4.
    config.add_enum_option("preset", "Quick Setup", "",
                           {{0u, "custom", "Custom"},
                            {1u, "original", "Original"},
                            {2u, "party", "Party"},
                            {3u, "tournament", "Tournament"}},
                           0);
    auto* preset = row<ConfigOptionEnum>(config, "preset");
    const doc::Element* name = preset->get_name_label()->get_base();
    const doc::Element* choices = preset->get_radio()->get_base();
    // Wide enough for the name and for the choices, each on its own, but
    // not for both side by side.
    preset->set_width(4000);
    step();
    // Both widths are taken while the row has room to spare, so neither is squeezed by the other.
    const float name_width = name->absolute_border_box().width;
    const float choices_width = choices->absolute_border_box().width;
    // Room for the wider part and half of the narrower one. With a name of 200 and choices of 600
    // the row is 42 + 600 + 100 = 742 wide: either part fits alone, but the 800 for both does not.
    preset->set_width(24 + 18 + std::max(name_width, choices_width) + std::min(name_width, choices_width) / 2);
    step();
    // A scroll width beyond the client width would mean clipped text; the half unit allows for
    // rounding.
    EXPECT_LE(name->scroll_width(), name->client_width() + 0.5f) << "the name is cut";
    EXPECT_LT(name->absolute_border_box().height, 2 * name->computed().font_size) << "the name is on two lines";
    const doc::Rect row_box = preset->get_base()->absolute_border_box();
    const doc::Rect choice_box = choices->absolute_border_box();
    EXPECT_GE(choice_box.y, name->absolute_border_box().y + name->absolute_border_box().height - 0.5f)
        << "the choices are below the name";
    EXPECT_LE(choice_box.x + choice_box.width, row_box.x + row_box.width) << "inside the row";
    // The outer choices are measured themselves, because the box of the whole radio could be wider
    // than they are and would not show where they sit.
    const doc::Rect first = preset->get_radio()->get_options().front()->get_base()->absolute_border_box();
    const doc::Rect last = preset->get_radio()->get_options().back()->get_base()->absolute_border_box();
    EXPECT_GT(first.x, row_box.x + 24) << "the choices start right of the name's start";
    EXPECT_GT(last.x + last.width, row_box.x + row_box.width - 48) << "and end at the row's right";
}

TEST_F(OptionRowsTest, EnumDetailsReplaceChoicesThatAreAllDisabled) {
    auto* mode = row<ConfigOptionEnum>(config, "mode");
    // Choices are disabled by value: 4 is the choice at index 1, and the other one stays enabled.
    config.update_enum_option_disabled("mode", 4u, true);
    mode->update_enum_disabled();
    EXPECT_TRUE(mode->get_radio()->get_options()[0]->is_enabled());
    EXPECT_FALSE(mode->get_radio()->get_options()[1]->is_enabled());

    config.update_option_enum_details("mode", "Needs a second display");
    // Disabling the option as a whole is what lets the details take the radio's place; the first
    // choice was never disabled on its own.
    config.update_option_disabled("mode", true);
    mode->update_enum_details();
    EXPECT_EQ(text(mode->get_details()), "Needs a second display");
    EXPECT_EQ(mode->get_radio()->get_display(), Display::None);

    config.update_option_disabled("mode", false);
    config.update_enum_option_disabled("mode", 4u, false);
    // The details text is still set at this point. Enabling the option again is enough to bring
    // the radio back.
    mode->update_disabled();
    EXPECT_EQ(mode->get_radio()->get_display(), Display::Flex);
}

TEST_F(OptionRowsTest, BoolRowShowsItsStateAndSendsFlips) {
    auto* vsync = row<ConfigOptionBool>(config, "vsync");
    EXPECT_TRUE(vsync->get_toggle()->is_checked());
    EXPECT_EQ(text(vsync->get_state_label()), "ON");
    EXPECT_EQ(colour_of(vsync->get_state_label(), P::Color), theme_colour(theme::color::Success));

    config.set_option_value("vsync", cfg::ConfigValueVariant(false));
    vsync->update_value();
    EXPECT_FALSE(vsync->get_toggle()->is_checked());
    EXPECT_EQ(text(vsync->get_state_label()), "OFF");
    EXPECT_TRUE(sent.empty()) << "showing a value sends nothing";

    click_on(vsync->get_toggle());
    EXPECT_EQ(sent, (Sent{{"vsync", cfg::ConfigValueVariant(true)}}));
    // The label follows the click at once, without a call to update_value.
    EXPECT_EQ(text(vsync->get_state_label()), "ON");
}

// A configuration that waits for Apply shows its temporary values.
TEST_F(OptionRowsTest, RowsShowTheValueThatIsInEffectForTheirConfiguration) {
    // Set before the rows exist, so this also checks that a new row starts from the current value
    // and not from the default, "Hawks" or 2.
    confirmed.set_option_value("name", cfg::ConfigValueVariant(std::string("Bears")));
    confirmed.set_option_value("scale", cfg::ConfigValueVariant(3.0));
    EXPECT_EQ(row<ConfigOptionString>(confirmed, "name")->get_text_input()->get_text(), "Bears");
    EXPECT_EQ(row<ConfigOptionNumber>(confirmed, "scale")->get_slider()->get_value(), 3.0);
    EXPECT_EQ(row<ConfigOptionString>(config, "name")->get_text_input()->get_text(), "Hawks");
}

TEST_F(OptionRowsTest, HiddenDisabledAndUnnamedRows) {
    auto* scale = row<ConfigOptionNumber>(config, "scale");
    EXPECT_EQ(number_of(scale, P::PaddingTop), 0.0f) << "a row without a name sits under the one above";
    config.update_option_disabled("scale", true);
    scale->update_disabled();
    EXPECT_FALSE(scale->is_enabled());

    // An action row can stand on a bool option. Its button sends the current value, true, where a
    // toggle would have sent the flipped one.
    auto* action = row<ConfigOptionAction>(config, "vsync", std::string("Test"));
    click_on(action->get_button());
    EXPECT_EQ(sent, (Sent{{"vsync", cfg::ConfigValueVariant(true)}}));
    config.update_option_hidden("vsync", true);
    action->update_hidden();
    EXPECT_EQ(action->get_display(), Display::None);
    // Hiding a row also disables it, on top of taking it out of the layout.
    EXPECT_FALSE(action->is_enabled());
    config.update_option_hidden("vsync", false);
    action->update_hidden();
    EXPECT_EQ(action->get_display(), Display::Flex);
}

TEST_F(OptionRowsTest, FocusLightsTheRowAndHoverOnlyDescribes) {
    auto* vsync = row<ConfigOptionBool>(config, "vsync");
    vsync->handle_event({EventType::Hover, EventHover{true}});
    EXPECT_EQ(hovered, (std::vector<std::string>{"vsync"}));
    EXPECT_EQ(colour_of(vsync, P::BackgroundColor), theme_colour(theme::color::Transparent));
    vsync->handle_event({EventType::Focus, EventFocus{true}});
    EXPECT_EQ(colour_of(vsync, P::BackgroundColor), theme_colour(theme::color::Primary));
    EXPECT_EQ(colour_of(vsync->get_name_label(), P::Color), theme_colour(theme::color::SecondaryL));
    // Gaining focus reports the option just as hovering does, so one hover and one focus make two
    // entries.
    EXPECT_EQ(hovered.size(), 2u);
    vsync->handle_event({EventType::Focus, EventFocus{false}});
    EXPECT_EQ(colour_of(vsync, P::BackgroundColor), theme_colour(theme::color::Transparent));
}

} // namespace
