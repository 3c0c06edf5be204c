/*
 * Checks how the UI's graphics settings become the renderer's configuration. Integers inside and
 * outside each setting's range are cast into the setting enums and passed to
 * set_application_user_config, which fills an existing UserConfiguration, so a field can keep what
 * an earlier call left there. The mappings of single values are called directly. The checks of the
 * device's limits and of the refresh rate count on a process in which no renderer was set up and
 * no settings page was built.
 */
#include <dideveui/lantern_config.hpp>
#include <dideveui/render_context.hpp>

#include <gtest/gtest.h>

namespace dideveui::renderer {
namespace {

using divederirid::renderer::GraphicsConfig;
using Lantern::UserConfiguration;

TEST(LanternConfigTest, SettingsOutsideTheRenderersRangeAreRefused) {
    struct Case {
        int32_t value;
        UserConfiguration::AspectRatio aspect;
        UserConfiguration::Antialiasing msaa;
        UserConfiguration::RefreshRate refresh;
        UserConfiguration::InternalColorFormat colour;
    };
    using AR = UserConfiguration::AspectRatio;
    using AA = UserConfiguration::Antialiasing;
    using RR = UserConfiguration::RefreshRate;
    using CF = UserConfiguration::InternalColorFormat;
    // The same integer goes into all four settings, so a row holds four answers for it. 3 is still
    // an antialiasing level (MSAA8X) but lies outside the other three settings, which fall back to
    // Original, Original and Standard.
    const Case cases[] = {
        {0, AR::Original, AA::None, RR::Original, CF::Automatic},
        {1, AR::Expand, AA::MSAA2X, RR::Display, CF::High},
        {2, AR::Manual, AA::MSAA4X, RR::Manual, CF::Standard},
        {3, AR::Original, AA::MSAA8X, RR::Original, CF::Standard},
        {4, AR::Original, AA::None, RR::Original, CF::Standard},
        {-1, AR::Original, AA::None, RR::Original, CF::Standard},
        {0x7FFFFFFF, AR::Original, AA::None, RR::Original, CF::Standard},
    };
    for (const Case& c : cases) {
        GraphicsConfig config;
        config.ar_option = divederirid::renderer::AspectRatio(c.value);
        config.msaa_option = divederirid::renderer::Antialiasing(c.value);
        config.rr_option = divederirid::renderer::RefreshRate(c.value);
        config.hpfb_option = divederirid::renderer::HighPrecisionFramebuffer(c.value);
        UserConfiguration user;
        // Manual is not what the refused rows expect, so Original in those rows shows that the
        // fallback was written and not just left standing.
        user.aspectRatio = AR::Manual;
        set_application_user_config(user, config);
        EXPECT_EQ(user.aspectRatio, c.aspect) << c.value;
        EXPECT_EQ(user.antialiasing, c.msaa) << c.value;
        EXPECT_EQ(user.refreshRate, c.refresh) << c.value;
        EXPECT_EQ(user.internalColorFormat, c.colour) << c.value;
    }
    using PM = Lantern::EnhancementConfiguration::PresentationMode;
    // 2 is still a mode of its own, while 3 and -2 lie outside the range and become Console.
    EXPECT_EQ(to_lantern(divederirid::renderer::PresentationMode(2)), PM::PresentEarly);
    EXPECT_EQ(to_lantern(divederirid::renderer::PresentationMode(3)), PM::Console);
    EXPECT_EQ(to_lantern(divederirid::renderer::PresentationMode(-2)), PM::Console);
}

TEST(LanternConfigTest, ResolutionAndHudSettings) {
    using divederirid::renderer::HUDRatioMode;
    using divederirid::renderer::Resolution;
    // Both objects are carried through the three steps below. The last step depends on it: the
    // multiplier it expects was set by the second.
    GraphicsConfig config;
    UserConfiguration user;

    config.res_option = Resolution::Original;
    config.ds_option = 0;
    config.hr_option = HUDRatioMode::Clamp16x9;
    config.rr_manual_value = 144;
    set_application_user_config(user, config);
    EXPECT_EQ(user.resolution, UserConfiguration::Resolution::Manual);
    // The multiplier is the resolution's scale times the downsampling, and a ds_option of 0 counts
    // as 1. That gives 1 x 1 = 1.0 here and 2 x 3 = 6.0 in the next step.
    EXPECT_EQ(user.resolutionMultiplier, 1.0);
    EXPECT_EQ(user.downsampleMultiplier, 1);
    EXPECT_EQ(user.extAspectRatio, UserConfiguration::AspectRatio::Manual);
    EXPECT_DOUBLE_EQ(user.extAspectTarget, 16.0 / 9.0);
    EXPECT_EQ(user.refreshRateTarget, 144);
    EXPECT_EQ(user.displayBuffering, UserConfiguration::DisplayBuffering::Triple);

    config.res_option = Resolution::Original2x;
    config.ds_option = 3;
    config.hr_option = HUDRatioMode::Expand;
    set_application_user_config(user, config);
    EXPECT_EQ(user.resolutionMultiplier, 6.0);
    EXPECT_EQ(user.downsampleMultiplier, 3);
    EXPECT_EQ(user.extAspectRatio, UserConfiguration::AspectRatio::Expand);

    // Auto keeps the last multiplier and lets the window decide.
    config.res_option = Resolution::Auto;
    config.hr_option = HUDRatioMode(9);
    set_application_user_config(user, config);
    EXPECT_EQ(user.resolution, UserConfiguration::Resolution::WindowIntegerScale);
    EXPECT_EQ(user.resolutionMultiplier, 6.0);
    // ds_option is still 3 from the step before, yet Auto brings the downsampling back to 1.
    EXPECT_EQ(user.downsampleMultiplier, 1);
    EXPECT_EQ(user.extAspectRatio, UserConfiguration::AspectRatio::Original);
}

TEST(LanternConfigTest, GraphicsInterfacesAndAntialiasingLevels) {
    using divederirid::renderer::GraphicsApi;
    using API = UserConfiguration::GraphicsAPI;
    EXPECT_EQ(graphics_api_of(GraphicsApi::Auto), API::Vulkan);
    EXPECT_EQ(graphics_api_of(GraphicsApi::D3D12), API::D3D12);
    EXPECT_EQ(graphics_api_of(GraphicsApi::Vulkan), API::Vulkan);
    EXPECT_EQ(graphics_api_of(GraphicsApi::Metal), API::Metal);
    EXPECT_EQ(graphics_api_of(GraphicsApi(12)), API::Vulkan);
    EXPECT_EQ(map_graphics_api(API::D3D12), GraphicsApi::D3D12);
    EXPECT_EQ(map_graphics_api(API::Vulkan), GraphicsApi::Vulkan);
    EXPECT_EQ(map_graphics_api(API::Metal), GraphicsApi::Metal);
    // The two directions are not inverses: Auto becomes Vulkan on the way to the renderer, but the
    // renderer's Automatic comes back as Auto.
    EXPECT_EQ(map_graphics_api(API::Automatic), GraphicsApi::Auto);

    // The first number is a mask of sample counts, the second the highest level (1 for 2 samples,
    // 2 for 4, 3 for 8) reached without a gap. 1|4|8 gives 0 because 2 is missing, 1|2|8 stops at
    // 1 because 4 is missing, and the higher bits in 0x7F add nothing beyond 3.
    const std::pair<uint32_t, int> levels[] = {{0, 0},         {1, 0},         {1 | 4 | 8, 0},     {1 | 2, 1},
                                               {1 | 2 | 8, 1}, {1 | 2 | 4, 2}, {1 | 2 | 4 | 8, 3}, {0x7F, 3}};
    for (const auto& [counts, level] : levels) {
        EXPECT_EQ(compute_max_supported_aa(counts), level) << counts;
    }
    // Nothing is known before a renderer has been set up.
    EXPECT_EQ(LanternMaxMSAA(), 0);
    EXPECT_FALSE(LanternSamplePositionsSupported());
}

TEST(LanternConfigTest, ARefreshRateFoundBeforeTheSettingsPageExistsWaitsForIt) {
    // This process builds no settings page.
    EXPECT_EQ(check_refresh_rate_changes(60, 0), 0u);
    EXPECT_EQ(check_refresh_rate_changes(0, 60), 0u);
}

} // namespace
} // namespace dideveui::renderer
