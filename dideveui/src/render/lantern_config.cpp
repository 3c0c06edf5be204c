/*
 * Turns the graphics options the player picks into Lantern's user configuration and passes what
 * the device can do back to the graphics tab. A change enters through update_application_config,
 * which compares old and new settings, fills the configuration through the to_lantern conversions
 * and tells the application what to rebuild. In the other direction record_device_capabilities
 * stores the device's limits in atomics, which the three getters at the end read. Those getters
 * give zero or false until it has run.
 */
#include <dideveui/graphics_tab.hpp>
#include <dideveui/lantern_config.hpp>
#include <dideveui/render_context.hpp>

#include <lantern/application/lantern_application.hpp>
#include <lantern/frames/lantern_shared_queue_resources.hpp>

#include <algorithm>
#include <atomic>

// Resolution multiplier of the "Original 2x" resolution.
extern "C" {
double quarn_2x_scale = 2.0;
}

namespace dideveui::renderer {

namespace {

using divederirid::renderer::GraphicsConfig;
using Lantern::UserConfiguration;

std::atomic<int> device_max_msaa{0};
std::atomic<bool> sample_positions_supported{false};
std::atomic<bool> high_precision_fb_enabled{false};

// Each option that update_application_config is to react to must be compared here: a field left
// out could change alone and the update would return early without applying it.
bool same_settings(const GraphicsConfig& a, const GraphicsConfig& b) {
    return a.developer_mode == b.developer_mode && a.res_option == b.res_option && a.wm_option == b.wm_option &&
           a.hr_option == b.hr_option && a.api_option == b.api_option && a.ar_option == b.ar_option &&
           a.msaa_option == b.msaa_option && a.rr_option == b.rr_option && a.hpfb_option == b.hpfb_option &&
           a.rr_manual_value == b.rr_manual_value && a.ds_option == b.ds_option;
}

// Keeps the number and changes the enum type, so the enumerators of both types must stand in the
// same order. With last = 3, an option of 3 stays 3, while 4 or -1 becomes 0, the first
// enumerator.
template <typename Target, typename Source>
Target within(Source option, int32_t last) {
    const int32_t value = int32_t(option);
    return value >= 0 && value <= last ? Target(value) : Target(0);
}

} // namespace

UserConfiguration::AspectRatio to_lantern(divederirid::renderer::AspectRatio option) {
    return within<UserConfiguration::AspectRatio>(option, 2);
}

UserConfiguration::Antialiasing to_lantern(divederirid::renderer::Antialiasing option) {
    return within<UserConfiguration::Antialiasing>(option, 3);
}

UserConfiguration::RefreshRate to_lantern(divederirid::renderer::RefreshRate option) {
    return within<UserConfiguration::RefreshRate>(option, 2);
}

// Unlike the conversions through within, a number out of range ends as Standard here, not as the
// first choice.
UserConfiguration::InternalColorFormat to_lantern(divederirid::renderer::HighPrecisionFramebuffer option) {
    switch (int32_t(option)) {
    case 0:
        return UserConfiguration::InternalColorFormat::Automatic;
    case 1:
        return UserConfiguration::InternalColorFormat::High;
    default:
        return UserConfiguration::InternalColorFormat::Standard;
    }
}

Lantern::EnhancementConfiguration::PresentationMode to_lantern(divederirid::renderer::PresentationMode option) {
    return within<Lantern::EnhancementConfiguration::PresentationMode>(option, 2);
}

// Auto has no case of its own and becomes Vulkan, so map_graphics_api does not undo this: Auto
// goes in and Vulkan comes back.
UserConfiguration::GraphicsAPI graphics_api_of(divederirid::renderer::GraphicsApi api) {
    switch (api) {
    case divederirid::renderer::GraphicsApi::D3D12:
        return UserConfiguration::GraphicsAPI::D3D12;
    case divederirid::renderer::GraphicsApi::Metal:
        return UserConfiguration::GraphicsAPI::Metal;
    default:
        return UserConfiguration::GraphicsAPI::Vulkan;
    }
}

divederirid::renderer::GraphicsApi map_graphics_api(UserConfiguration::GraphicsAPI api) {
    switch (api) {
    case UserConfiguration::GraphicsAPI::D3D12:
        return divederirid::renderer::GraphicsApi::D3D12;
    case UserConfiguration::GraphicsAPI::Vulkan:
        return divederirid::renderer::GraphicsApi::Vulkan;
    case UserConfiguration::GraphicsAPI::Metal:
        return divederirid::renderer::GraphicsApi::Metal;
    default:
        return divederirid::renderer::GraphicsApi::Auto;
    }
}

void set_application_user_config(UserConfiguration& user, const GraphicsConfig& config) {
    // A factor of zero or less would make the multipliers below zero or negative, so it counts as
    // 1, which means no downsampling.
    const int32_t ds = std::max(config.ds_option, 1);
    switch (config.res_option) {
    case divederirid::renderer::Resolution::Original:
        user.resolution = UserConfiguration::Resolution::Manual;
        // Rendering larger and shrinking by the same factor keeps the original size: with ds = 2
        // the picture is drawn at 2x and halved.
        user.resolutionMultiplier = ds;
        user.downsampleMultiplier = ds;
        break;
    case divederirid::renderer::Resolution::Original2x:
        user.resolution = UserConfiguration::Resolution::Manual;
        // With a scale of 2.0 and ds = 2 this draws at 4x and shrinks by 2, which leaves 2x.
        user.resolutionMultiplier = quarn_2x_scale * ds;
        user.downsampleMultiplier = ds;
        break;
    default:
        // The window decides the scale here, so the ds option has no effect and
        // resolutionMultiplier keeps whatever value it had.
        user.resolution = UserConfiguration::Resolution::WindowIntegerScale;
        user.downsampleMultiplier = 1;
        break;
    }
    switch (config.hr_option) {
    case divederirid::renderer::HUDRatioMode::Clamp16x9:
        user.extAspectRatio = UserConfiguration::AspectRatio::Manual;
        user.extAspectTarget = 16.0 / 9.0;
        break;
    case divederirid::renderer::HUDRatioMode::Expand:
        user.extAspectRatio = UserConfiguration::AspectRatio::Expand;
        break;
    default:
        user.extAspectRatio = UserConfiguration::AspectRatio::Original;
        break;
    }
    user.aspectRatio = to_lantern(config.ar_option);
    user.antialiasing = to_lantern(config.msaa_option);
    user.refreshRate = to_lantern(config.rr_option);
    user.refreshRateTarget = config.rr_manual_value;
    user.internalColorFormat = to_lantern(config.hpfb_option);
    user.displayBuffering = UserConfiguration::DisplayBuffering::Triple;
}

// Returns whether anything differed. The old settings must be the ones last applied, since the
// window mode and the rebuild flags are worked out from the difference.
bool update_application_config(Lantern::Application& app, const GraphicsConfig& old_config,
                               const GraphicsConfig& new_config) {
    if (same_settings(old_config, new_config)) {
        return false;
    }
    // The window is touched just when its mode changed, so changing another option does not set
    // full screen again.
    if (old_config.wm_option != new_config.wm_option) {
        app.setFullScreen(new_config.wm_option == divederirid::renderer::WindowMode::Fullscreen);
    }
    set_application_user_config(app.userConfig, new_config);
    const bool antialiasing_changed = old_config.msaa_option != new_config.msaa_option;
    // The flag is true for the options that affect the size or sample count of what is drawn. A
    // change of refresh rate alone, for example, still passes the new configuration on, but with
    // false.
    app.updateUserConfig(old_config.res_option != new_config.res_option ||
                         old_config.ar_option != new_config.ar_option || old_config.ds_option != new_config.ds_option ||
                         antialiasing_changed);
    if (antialiasing_changed) {
        app.updateMultisampling();
    }
    return true;
}

// Each bit of the mask has the value of the sample count it stands for, and the result is a level:
// 0 for none, then 1, 2 and 3 for 2x, 4x and 8x. Levels must be unbroken: a mask of 11 (1, 2 and
// 8) gives 1, because 4 is missing.
int compute_max_supported_aa(gpu::RenderSampleCounts counts) {
    if ((counts & 2) == 0) {
        return 0;
    }
    if ((counts & 4) == 0) {
        return 1;
    }
    return (counts & 8) != 0 ? 3 : 2;
}

void record_device_capabilities(const Lantern::Application& app) {
    const bool positions = app.device->getCapabilities().sampleLocations;
    sample_positions_supported = positions;
    // Colour and depth must both support a count, hence the AND: masks of 15 and 7 leave 7, which
    // is level 2. Without sample locations multisampling counts as unsupported whatever the masks
    // say.
    device_max_msaa =
        positions ? compute_max_supported_aa(app.device->getSampleCountsSupported(gpu::RenderFormat::R8G8B8A8_UNORM) &
                                             app.device->getSampleCountsSupported(gpu::RenderFormat::D32_FLOAT))
                  : 0;
    high_precision_fb_enabled = app.sharedQueueResources->renderTargetManager.getUsesHDR();
    // The tab may not exist yet when the device is set up; the atomics above are filled either
    // way.
    if (config::graphics::is_created()) {
        config::graphics::update_msaa_supported(positions);
        config::graphics::show_api_in_use(map_graphics_api(app.createdGraphicsAPI));
    }
}

// Returns the rate the caller should pass as current next time. With 60 current and 144 reported,
// it tells the tab and returns 144.
uint32_t check_refresh_rate_changes(uint32_t rate, uint32_t current_refresh_rate) {
    if (rate == current_refresh_rate || rate == 0) {
        return rate;
    }
    // Giving back the old rate keeps the difference alive, so a later call with the same new rate
    // reaches the tab once it exists.
    if (!config::graphics::is_created()) {
        return current_refresh_rate;
    }
    config::graphics::update_refresh_rate(rate);
    return rate;
}

int LanternMaxMSAA() { return device_max_msaa; }
bool LanternSamplePositionsSupported() { return sample_positions_supported; }
bool LanternHighPrecisionFBEnabled() { return high_precision_fb_enabled; }

} // namespace dideveui::renderer
