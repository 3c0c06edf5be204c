#include "widget_test_support.hpp"

#include <dideveui/config_page_options.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_toggle.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace dideveui;
using namespace dideveui_test;
namespace cfg = dideve::config;

namespace {

struct OptionsPageTest : WidgetFixture {
    void SetUp() override {
        WidgetFixture::SetUp();
        std::filesystem::create_directories(folder);
        dideve::register_config_path(folder);
        for (cfg::Config* each : {&plain, &confirmed}) {
            each->add_bool_option("vsync", "Vsync", "Waits for the <b>screen</b>.", true);
            each->add_bool_option("hud", "Hud", "Shows the score.", true);
        }
    }
    void TearDown() override {
        WidgetFixture::TearDown();
        std::filesystem::remove_all(folder);
        main_context().set_dimensions({1920, 1080});
        main_context().set_density_independent_pixel_ratio(1.0f);
    }
    // An option whose help is longer than its panel, in the program's first
    // window, 960 by 720 pixels.
    void add_long_help() {
        std::string help = "Sets the game's output framerate.";
        for (int line = 0; line < 30; line++)
            help += " This option does not affect gameplay.";
        plain.add_bool_option("framerate", "Framerate", help, true);
        main_context().set_dimensions({960, 720});
        main_context().set_density_independent_pixel_ratio(720.0f / 1080.0f);
    }
    ConfigPageOptionsMenu* page(cfg::Config& config, bool markup = true) {
        auto* made = context.create_element<ConfigPageOptionsMenu>(root, &config, markup);
        step();
        return made;
    }
    std::string shown(Element* element) {
        step();
        return subtree_text(element->get_base());
    }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-options-page-" + std::to_string(::getpid()));
    cfg::Config plain{"Graphics", "graphics", false};
    cfg::Config confirmed{"Video", "video", true};
};

TEST_F(OptionsPageTest, ApplyFollowsTheConfigurationsUnappliedEdits) {
    ConfigPageOptionsMenu* video = page(confirmed);
    Button* apply = video->get_apply_button();
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->is_enabled());

    video->on_set_option_value("vsync", cfg::ConfigValueVariant(false));
    EXPECT_TRUE(apply->is_enabled());
    click_on(apply);
    EXPECT_FALSE(confirmed.is_dirty());
    EXPECT_FALSE(apply->is_enabled());
    EXPECT_EQ(confirmed.get_option_value("vsync"), cfg::ConfigValueVariant(false));

    // The apply action saves as well; the button follows on the next update.
    video->on_set_option_value("vsync", cfg::ConfigValueVariant(true));
    video->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Apply}});
    EXPECT_FALSE(confirmed.is_dirty());
    step();
    EXPECT_FALSE(apply->is_enabled());

    ConfigPageOptionsMenu* graphics = page(plain);
    EXPECT_EQ(graphics->get_apply_button(), nullptr);
    graphics->on_set_option_value("vsync", cfg::ConfigValueVariant(false));
    EXPECT_TRUE(std::filesystem::exists(folder / "graphics.json")) << "an option without Apply is saved as it changes";
    std::filesystem::remove(folder / "graphics.json");
    graphics->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Apply}});
    EXPECT_FALSE(std::filesystem::exists(folder / "graphics.json")) << "Apply is no action of a page without it";
}

TEST_F(OptionsPageTest, DescriptionFollowsHoverAndMarkup) {
    ConfigPageOptionsMenu* graphics = page(plain, false);
    EXPECT_EQ(shown(graphics->get_title_label()), "GRAPHICS");
    EXPECT_EQ(shown(graphics->get_description_element()), "Move to a setting to see what it does.");

    graphics->on_option_hover("vsync");
    EXPECT_EQ(shown(graphics->get_title_label()), "VSYNC");
    EXPECT_EQ(shown(graphics->get_description_element()), "Waits for the <b>screen</b>.") << "shown literally";

    graphics->handle_event({EventType::Hover, EventHover{false}});
    EXPECT_EQ(shown(graphics->get_title_label()), "GRAPHICS");

    ConfigPageOptionsMenu* marked = page(confirmed, true);
    marked->on_option_hover("vsync");
    EXPECT_EQ(shown(marked->get_description_element()), "Waits for the screen.");

    config::describe_header_button("QUIT QUARN", "Close the app.");
    EXPECT_EQ(shown(marked->get_title_label()), "QUIT QUARN");
    EXPECT_EQ(shown(graphics->get_title_label()), "GRAPHICS") << "only the newest page describes header buttons";
    context.destroy_resource(marked);
    config::describe_header_button("CLOSE SETTINGS", "Back to the game.");
    EXPECT_EQ(shown(graphics->get_title_label()), "GRAPHICS");
}

// A help longer than its panel scrolls inside it. The text is drawn only
// within the box that clips it, which must lie inside the panel's padding:
// a line in the padding shows between the panel's frame and its edge.
TEST_F(OptionsPageTest, ALongHelpStaysInsideItsPanel) {
    add_long_help();
    ConfigPageOptionsMenu* graphics = page(plain, false);
    graphics->on_option_hover("framerate");
    step();
    const doc::Element* text = graphics->get_description_element()->get_base();
    const doc::Element* clip = text->parent();
    while (clip != nullptr && !clip->computed().clips_content())
        clip = clip->parent();
    const doc::Element* panel = text->parent();
    while (panel != nullptr && panel->layout().padding[doc::Top] == 0)
        panel = panel->parent();
    ASSERT_NE(clip, nullptr) << "nothing clips the help";
    ASSERT_NE(panel, nullptr);
    // The clip's padding box, and the panel's content box.
    const doc::Rect shown = clip->absolute_border_box();
    const doc::Rect framed = panel->absolute_border_box();
    const auto& clip_border = clip->layout().border;
    const auto& padding = panel->layout().padding;
    EXPECT_GE(shown.y + clip_border[doc::Top], framed.y + padding[doc::Top] - 0.5f)
        << "the help shows above the padding";
    EXPECT_LE(shown.y + shown.height - clip_border[doc::Bottom], framed.y + framed.height - padding[doc::Bottom] + 0.5f)
        << "the help shows below the padding";
    EXPECT_GT(clip->scroll_height(), clip->client_height()) << "the help is longer than its panel";
}

// A help longer than its panel is read by keys: Right from the end of its
// row moves into it, Down and Up scroll it to either end, Left goes back to
// the row. A help that fits is no stop: Right stays on the row.
TEST_F(OptionsPageTest, ALongHelpScrollsByKeys) {
    add_long_help();
    ConfigPageOptionsMenu* graphics = page(plain, false);
    const auto focused = [&] { return context.get_focused_element(); };
    Element* hud = graphics->get_element_from_option_id("hud")->get_children().back();
    hud->focus();
    step();
    key(doc::Key::Right);
    step();
    EXPECT_EQ(focused(), hud) << "a short help takes no focus";

    Element* framerate = graphics->get_element_from_option_id("framerate")->get_children().back();
    framerate->focus();
    step();
    step();
    const doc::Element* text = graphics->get_description_element()->get_base();
    const doc::Element* area = text->parent();
    key(doc::Key::Right);
    step();
    ASSERT_NE(focused(), framerate) << "Right moved into the help";
    const float end = area->scroll_height() - area->client_height();
    ASSERT_GT(end, 0);
    for (int press = 0; press < 100 && area->scroll_top() < end; ++press) {
        key(doc::Key::Down);
        step();
    }
    EXPECT_EQ(area->scroll_top(), end) << "Down reached the help's end";
    for (int press = 0; press < 100 && area->scroll_top() > 0; ++press) {
        key(doc::Key::Up);
        step();
    }
    EXPECT_EQ(area->scroll_top(), 0) << "Up came back to its start";
    key(doc::Key::Left);
    step();
    EXPECT_EQ(focused(), framerate);
    // Up and Down move between the rows and never onto the help.
    for (doc::Key each : {doc::Key::Down, doc::Key::Up, doc::Key::Up}) {
        key(each);
        step();
        ASSERT_NE(focused(), nullptr);
        EXPECT_NE(focused()->get_base(), area);
    }
}

// A row whose choices wrap on to a second line is walked by its keys:
// Right from the first line's last choice and Down from it reach the
// second line, Left and Up go back to the first, and Right goes into a long
// help only from the row's last choice. A pointer gone from the page leaves the help
// to the focused row.
TEST_F(OptionsPageTest, AWrappedRowIsWalkedByItsKeysAndHelpFollowsTheFocus) {
    add_long_help();
    std::string help = "Starts every code as the choice sets it.";
    for (int line = 0; line < 30; line++)
        help += " A choice below changes it.";
    plain.add_enum_option("preset", "Quick Setup", help,
                          {{0, "custom", "Custom"},
                           {1, "original", "Original"},
                           {2, "party", "Party"},
                           {3, "tournament", "Tournament"},
                           {4, "long", "My Rules for the Long Weekend at the Lake"}},
                          0);
    ConfigPageOptionsMenu* graphics = page(plain, false);
    const auto* row = dynamic_cast<ConfigOptionEnum*>(graphics->get_element_from_option_id("preset"));
    ASSERT_NE(row, nullptr);
    const std::vector<RadioOption*>& choices = row->get_radio()->get_options();
    step();
    ASSERT_GT(choices[4]->get_base()->absolute_border_box().y, choices[3]->get_base()->absolute_border_box().y)
        << "the long choice stands on a line of its own";
    const auto focused = [&] { return context.get_focused_element(); };
    const auto press = [&](doc::Key pressed) {
        key(pressed);
        step();
        return focused();
    };
    choices[3]->focus();
    step();
    EXPECT_EQ(press(doc::Key::Right), choices[4]);
    EXPECT_EQ(press(doc::Key::Left), choices[3]);
    EXPECT_EQ(press(doc::Key::Down), choices[4]);
    Element* above = press(doc::Key::Up);
    EXPECT_NE(std::find(choices.begin(), choices.begin() + 4, above), choices.begin() + 4)
        << "Up went to the first line";
    EXPECT_EQ(press(doc::Key::Down), choices[4]);
    Element* help_area = press(doc::Key::Right);
    EXPECT_NE(help_area, choices[4]) << "Right from the last choice went into the help";
    EXPECT_EQ(press(doc::Key::Left), choices[4]) << "and Left back to it";

    graphics->on_option_hover("vsync");
    EXPECT_EQ(shown(graphics->get_title_label()), "VSYNC");
    graphics->handle_event({EventType::Hover, EventHover{false}});
    EXPECT_EQ(shown(graphics->get_title_label()), "QUICK SETUP");
}

TEST_F(OptionsPageTest, ChangeReportsReachTheRows) {
    ConfigPageOptionsMenu* graphics = page(plain);
    ConfigOptionElement* hud = graphics->get_element_from_option_id("hud");
    ASSERT_NE(hud, nullptr);
    plain.update_option_hidden("hud", true);
    plain.set_option_value("vsync", cfg::ConfigValueVariant(false));
    step();
    EXPECT_EQ(hud->get_display(), Display::None);
    EXPECT_TRUE(plain.option_updates.empty());
}

} // namespace
