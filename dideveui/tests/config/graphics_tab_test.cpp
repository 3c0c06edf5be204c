// The Graphics tab that the test environment registered, loaded from a
// settings file holding Original 2x, 4x downsampling, a window mode no
// choice matches and a fractional manual rate.
#include <dideveui/config_modal.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/lantern_config.hpp>

#include <dideve/config_path.hpp>
#include <divederirid/renderer.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace dideveui;
namespace cfg = dideve::config;
namespace o = config::graphics::options;
namespace r = divederirid::renderer;

namespace {

// The tests share one graphics config with two layers: set_option_value changes a pending value,
// while get_option_value and the renderer keep the applied one. Details, disabled options and
// hidden options follow the pending layer, so most tests change a value and read those back
// without applying anything.
struct GraphicsTabTest : ::testing::Test {
    void TearDown() override {
        // Pending choices are dropped before saving, so that they do not pass on to the next test,
        // which uses the same config.
        graphics.revert_temp_config();
        graphics.save_config();
    }
    // Turns an option's id into its position in the schema, which the hidden, disabled and details
    // lookups need. An unknown id throws.
    size_t index(const std::string& option_id) const {
        return graphics.get_config_schema().options_by_id.at(option_id);
    }
    std::string details(const std::string& option_id) const {
        return graphics.get_enum_option_details(index(option_id));
    }
    bool disabled(const std::string& option_id) const { return graphics.disabled_options.contains(index(option_id)); }
    // Malformed text gives a discarded value instead of an exception.
    static nlohmann::json stored() {
        std::ifstream in(dideve::get_config_path() / "graphics.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // A reference to the shared config, not a copy, so changes outlast the test unless TearDown
    // undoes them.
    cfg::Config& graphics = config::get_graphics_config();
};

TEST_F(GraphicsTabTest, TheLoadedFileReachesTheRenderer) {
    EXPECT_EQ(graphics.get_option_value(o::res_option), cfg::ConfigValueVariant(1u));
    // Downsampling holds the factor itself, so 4 means 4x, whereas the resolution's 1 stands for
    // Original2x.
    EXPECT_EQ(graphics.get_option_value(o::ds_option), cfg::ConfigValueVariant(4u));
    EXPECT_EQ(graphics.get_option_value(o::wm_option), cfg::ConfigValueVariant(0u)) << "no choice matches: default";
    EXPECT_EQ(graphics.get_option_value(o::ar_option), cfg::ConfigValueVariant(1u)) << "absent: Expand";
    const r::GraphicsConfig applied = r::get_graphics_config();
    EXPECT_EQ(applied.res_option, r::Resolution::Original2x);
    EXPECT_EQ(applied.ds_option, 4);
    EXPECT_EQ(applied.rr_manual_value, 75) << "truncated toward zero";
    EXPECT_EQ(applied.msaa_option, r::Antialiasing::MSAA2X);
    EXPECT_EQ(applied.hr_option, r::HUDRatioMode::Clamp16x9);
    // Original 2x is 480 lines, and 4 times that is 1920, which the text calls 4K.
    EXPECT_EQ(details(o::ds_option), "Rendered in 4K and scaled to 480p");

    // Saving writes downsampling as a plain number, the rest by key.
    graphics.save_config();
    EXPECT_EQ(stored().at("ds_option"), 4);
    EXPECT_EQ(stored().at("res_option"), "Original2x");
}

TEST_F(GraphicsTabTest, DownsamplingFollowsTheResolutionBeforeApplying) {
    struct Case {
        uint32_t resolution;
        uint32_t factor;
        const char* shown;
        bool disabled;
    };
    // The first number is 240 lines times resolution scale times factor: value 0 with factor 4
    // gives 960 scaled to 240, and value 1 (2x) with factor 2 gives 960 scaled to 480. Factor 0
    // shows no text. Resolution 2 is auto, which has no fixed height to multiply, so the option is
    // disabled whatever the factor.
    for (Case c : {Case{0, 4, "Rendered in 960p and scaled to 240p", false},
                   Case{0, 2, "Rendered in 480p and scaled to 240p", false}, Case{0, 0, "", false},
                   Case{1, 2, "Rendered in 960p and scaled to 480p", false},
                   Case{2, 4, "Downsampling is not available at auto resolution", true}}) {
        SCOPED_TRACE(c.shown);
        graphics.set_option_value(o::ds_option, cfg::ConfigValueVariant(c.factor));
        // The resolution is set last, so the text has to be worked out again when the resolution
        // changes and not only when the factor does.
        graphics.set_option_value(o::res_option, cfg::ConfigValueVariant(c.resolution));
        EXPECT_EQ(details(o::ds_option), c.shown);
        EXPECT_EQ(disabled(o::ds_option), c.disabled);
    }
    EXPECT_EQ(graphics.get_option_value(o::res_option), cfg::ConfigValueVariant(1u)) << "nothing applied yet";
}

TEST_F(GraphicsTabTest, ManualFramerateShowsItsSlider) {
    const size_t slider = index(o::rr_manual_value);
    EXPECT_TRUE(graphics.is_config_option_hidden(slider)) << "Display";
    // Value 2 is the manual rate. The slider follows this pending choice at once, without an
    // apply.
    graphics.set_option_value(o::rr_option, cfg::ConfigValueVariant(2u));
    EXPECT_FALSE(graphics.is_config_option_hidden(slider));
    graphics.set_option_value(o::rr_option, cfg::ConfigValueVariant(0u));
    EXPECT_TRUE(graphics.is_config_option_hidden(slider));

    config::graphics::update_refresh_rate(144);
    // A reference into the stored option, so it shows later changes to the text. The slider's
    // description has to be updated along with it.
    const std::string& described = graphics.get_option(o::rr_option).description;
    EXPECT_TRUE(described.ends_with("Detected display refresh rate: 144hz</dideve-color>")) << described;
    EXPECT_EQ(graphics.get_option(o::rr_manual_value).description, described);
}

TEST_F(GraphicsTabTest, TheRendererReportsAChangedDisplayRate) {
    const std::string& described = graphics.get_option(o::rr_option).description;
    // Takes the current rate and the last known one, and returns the rate to remember. Going from
    // 0 to 75 counts as a change and updates the text.
    EXPECT_EQ(renderer::check_refresh_rate_changes(75, 0), 75u);
    EXPECT_TRUE(described.ends_with("Detected display refresh rate: 75hz</dideve-color>")) << described;
    EXPECT_EQ(renderer::check_refresh_rate_changes(75, 75), 75u);
    // A rate that drops to 0 is taken without telling the page.
    EXPECT_EQ(renderer::check_refresh_rate_changes(0, 75), 0u);
    // The text still names the last real rate, although the remembered one is now 0.
    EXPECT_TRUE(described.ends_with("75hz</dideve-color>")) << described;
    EXPECT_EQ(renderer::check_refresh_rate_changes(60, 0), 60u);
    EXPECT_TRUE(described.ends_with("60hz</dideve-color>")) << described;
}

TEST_F(GraphicsTabTest, FullscreenToggleAppliesOnlyTheWindowMode) {
    // Leaves an unrelated change pending: the applied aspect ratio stays 1 while the pending one
    // is 0. The toggle must neither apply nor drop it.
    graphics.set_option_value(o::ar_option, cfg::ConfigValueVariant(0u));
    config::graphics::toggle_fullscreen();
    EXPECT_EQ(graphics.get_option_value(o::wm_option), cfg::ConfigValueVariant(1u));
    EXPECT_EQ(r::get_graphics_config().wm_option, r::WindowMode::Fullscreen);
    EXPECT_EQ(graphics.get_option_value(o::ar_option), cfg::ConfigValueVariant(1u)) << "still pending";
    EXPECT_TRUE(graphics.is_dirty());
    // The second toggle also puts the window mode back to windowed for the tests that follow.
    config::graphics::toggle_fullscreen();
    EXPECT_EQ(r::get_graphics_config().wm_option, r::WindowMode::Windowed);
    EXPECT_EQ(graphics.get_temp_option_value(o::ar_option), cfg::ConfigValueVariant(0u));
}

// A device found without MSAA keeps only "None", and one without sample
// positions shows why the option is off. No other test reads these facts.
TEST_F(GraphicsTabTest, MsaaFollowsTheDevice) {
    const size_t msaa = index(o::msaa_option);
    // The argument speaks only of sample positions. The choices above "None" stay disabled even
    // when it is true, because the device offers no MSAA levels.
    config::graphics::update_msaa_supported(true);
    EXPECT_FALSE(graphics.get_enum_option_disabled(msaa, 0));
    EXPECT_TRUE(graphics.get_enum_option_disabled(msaa, 1));
    EXPECT_TRUE(graphics.get_enum_option_disabled(msaa, 2));
    config::graphics::update_msaa_supported(false);
    EXPECT_EQ(details(o::msaa_option), "Not available (missing sample positions support)");
    EXPECT_TRUE(disabled(o::msaa_option));
}

} // namespace

namespace {

// Lists the keys in the order the choices are offered. std::get throws if the option is not an
// enum.
std::vector<std::string> choice_keys(const cfg::Config& config, const std::string& option_id) {
    std::vector<std::string> keys;
    for (const cfg::ConfigOptionEnumOption& choice :
         std::get<cfg::ConfigOptionEnum>(config.get_option(option_id).variant).options)
        keys.push_back(choice.key);
    return keys;
}

// This build draws with Vulkan alone, and this platform has no Direct3D 12:
// a stored Direct3D 12 reads as Auto. The interface the renderer made is
// named beside the choice.
TEST_F(GraphicsTabTest, TheApiChoiceOffersWhatThisBuildDrawsWithAndNamesTheOneInUse) {
    EXPECT_EQ(choice_keys(graphics, o::api_option), (std::vector<std::string>{"Auto", "Vulkan"}));
    // The stored value is not the position in the list: Vulkan is the second choice offered, yet
    // its value is 2.
    EXPECT_EQ(config::read_graphics_api("Vulkan"), cfg::ConfigValueVariant(2u));
    // The plain number 2 also reads as Auto, although it is Vulkan's value, since the interface is
    // recognised by its key.
    for (const nlohmann::json& other : {nlohmann::json("D3D12"), nlohmann::json("Metal"), nlohmann::json(2)})
        EXPECT_EQ(config::read_graphics_api(other), cfg::ConfigValueVariant(0u)) << other;
    EXPECT_EQ(config::write_graphics_api(cfg::ConfigValueVariant(2u)), "Vulkan");
    EXPECT_EQ(config::write_graphics_api(cfg::ConfigValueVariant(0u)), "Auto");

    config::graphics::show_api_in_use(r::GraphicsApi::Vulkan);
    EXPECT_EQ(details(o::api_option), "In use: Vulkan");
}

} // namespace
