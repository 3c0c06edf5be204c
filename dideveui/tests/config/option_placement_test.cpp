/*
 * Checks that an option can be shown on a page other than its own configuration's, and that a row
 * built there still edits and follows the configuration that owns it. The first test uses the
 * placement table alone, while the fixture's tests build real rows under the root of a fresh
 * context. Placements outlive a test, so the row test ends by placing its options back on the
 * pages named after their configurations. Rows pick up outside changes through poll(), and section
 * headers pick up theirs on the next frame.
 */
#include "ui_test_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>
#include <dideveui/ui_toggle.hpp>

#include <dideve/config_path.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
namespace cfg = dideve::config;

namespace {

// Flattens each placement to one string, such as "sfx/a top", so that a single comparison checks
// owner, order and position.
std::vector<std::string> keys_on(const std::string& page) {
    std::vector<std::string> keys;
    for (const PlacedOption& placed : placed_options(page))
        keys.push_back(placed.config_id + "/" + placed.option_id + (placed.at_top ? " top" : " bottom"));
    return keys;
}

TEST(OptionPlacement, AnOptionLivesOnOnePageAtATime) {
    config::place_option("sfx", "a", "page-a", true);
    config::place_option("sfx", "b", "page-a", false);
    EXPECT_EQ(keys_on("page-a"), (std::vector<std::string>{"sfx/a top", "sfx/b bottom"}));
    EXPECT_TRUE(option_placed_elsewhere("sfx", "a"));

    // Placing an option again moves it: "a" leaves page-a, which keeps only "b".
    config::place_option("sfx", "a", "page-b", false);
    EXPECT_EQ(keys_on("page-a"), (std::vector<std::string>{"sfx/b bottom"}));
    EXPECT_EQ(keys_on("page-b"), (std::vector<std::string>{"sfx/a bottom"}));
    // The same page with another position replaces the entry instead of adding a second one.
    config::place_option("sfx", "b", "page-a", true);
    EXPECT_EQ(keys_on("page-a"), (std::vector<std::string>{"sfx/b top"}));

    // A page named like the configuration itself is the option's home, so "a" no longer counts as
    // placed elsewhere.
    config::place_option("sfx", "a", "sfx", true);
    EXPECT_TRUE(keys_on("page-b").empty());
    EXPECT_FALSE(option_placed_elsewhere("sfx", "a"));
    EXPECT_TRUE(keys_on("never").empty());
}

struct PlacedRowsTest : ::testing::Test {
    void SetUp() override {
        main_context();
        context = create_context();
        // The context stays open for the test body, which creates elements in it; TearDown closes
        // it before destroying it.
        context.open();
        list = context.get_root_element();
    }
    void TearDown() override {
        try_close_current_context();
        destroy_context(context);
    }
    ContextId context;
    Element* list = nullptr;
};

// "basic" saves at once, "video" waits for Apply; both are registered
// by the settings test's start-up.
TEST_F(PlacedRowsTest, PlacedRowsEditTheirOwnConfigurationAndFollowIt) {
    cfg::Config& general = config::get_config("basic");
    general.set_option_value("hints", true);
    config::place_option("basic", "hints", "placed-page", true);
    // This placement and the next name an option and a configuration that cannot be found. They
    // are skipped, which is why the top render below counts 1 and not 3.
    config::place_option("basic", "missing", "placed-page", true);
    config::place_option("nowhere", "hints", "placed-page", true);
    config::place_option("video", "vsync", "placed-page", false);

    PlacedOptionRows rows;
    std::vector<std::string> hovers;
    auto hovered = [&](cfg::Config* owner, const std::string& option) { hovers.push_back(owner->id + "/" + option); };
    // One call renders the top placements and the next the bottom ones. Both add to get_rows() in
    // call order, so index 0 is "hints" and index 1 is "vsync".
    EXPECT_EQ(rows.render(context, list, "placed-page", true, hovered), 1u);
    EXPECT_EQ(rows.render(context, list, "placed-page", false, hovered), 1u);
    auto* hints = static_cast<ConfigOptionBool*>(rows.get_rows()[0].element);
    auto* vsync = static_cast<ConfigOptionBool*>(rows.get_rows()[1].element);

    // With the old file gone, its presence after the click proves that the click wrote it.
    std::filesystem::remove(dideve::get_config_path() / "basic.json");
    hints->get_toggle()->handle_event({EventType::Click, EventClick{0, 0}});
    EXPECT_EQ(general.get_option_value("hints"), cfg::ConfigValueVariant(false));
    EXPECT_TRUE(std::filesystem::exists(dideve::get_config_path() / "basic.json")) << "saved on every edit";

    cfg::Config& video = config::get_config("video");
    vsync->get_toggle()->handle_event({EventType::Click, EventClick{0, 0}});
    EXPECT_TRUE(video.is_dirty()) << "the edit waits for Apply";
    video.revert_temp_config();

    // Changes made elsewhere show after one poll.
    general.set_option_value("hints", true);
    general.update_option_hidden("hints", true);
    rows.poll();
    EXPECT_TRUE(hints->get_toggle()->is_checked());
    // A hidden option keeps its element and only changes its display, so the same pointer is valid
    // when it is shown again.
    EXPECT_EQ(hints->get_display(), Display::None);
    general.update_option_hidden("hints", false);
    rows.poll();
    EXPECT_EQ(hints->get_display(), Display::Flex);

    hints->handle_event({EventType::Hover, EventHover{true}});
    EXPECT_EQ(hovers, (std::vector<std::string>{"basic/hints"}));
    config::place_option("basic", "hints", "basic", true);
    config::place_option("video", "vsync", "video", true);
}

TEST_F(PlacedRowsTest, SectionsAndActionsShapeTheRow) {
    cfg::Config local{"Local", "local", false};
    local.add_bool_option("assist", "Assist", "", false);
    local.add_enum_option("level", "Level", "", {{0u, "low", "Low"}, {1u, "high", "High"}}, 0);
    local.add_bool_option("plain", "Plain", "", false);
    std::string shown_value = "1 of 2";
    // The function is asked again for later frames, so the header follows shown_value. "OTHER" has
    // no function and shows its title alone.
    config::set_option_section("local", "assist", "ASSISTS", [&] { return shown_value; });
    config::set_option_section("local", "plain", "OTHER", {});
    config::set_option_action("local", "assist", "Try");
    // An action changes the row of the bool option "assist" only; the enum option keeps its
    // ordinary row.
    config::set_option_action("local", "level", "Ignored");
    auto make = [&](size_t index) {
        return create_option_row(
            context, list, &local, index, [](auto&&...) {}, [](auto&&...) {});
    };
    EXPECT_EQ(make(0)->get_type_name(), "ConfigOptionAction");
    EXPECT_EQ(make(1)->get_type_name(), "ConfigOptionEnum");
    EXPECT_EQ(make(2)->get_type_name(), "ConfigOptionBool");
    const auto& children = list->get_base()->children();
    // The order is section, assist, level, section, plain, which puts the headers at 0 and 3.
    ASSERT_EQ(children.size(), 5u) << "a section row in front of the first and the last option";

    context.close();
    frame(context);
    EXPECT_EQ(subtree_text(children[0].get()), "ASSISTS1 of 2");
    EXPECT_EQ(subtree_text(children[3].get()), "OTHER");
    shown_value = "2 of 2";
    frame(context);
    EXPECT_EQ(subtree_text(children[0].get()), "ASSISTS2 of 2");
    context.open();
}

} // namespace
