/*
 * Builds the graphics settings tab and carries its values to the renderer. create_graphics_tab()
 * registers the options and hooks apply_graphics_config() to both load and save, so either event
 * copies the saved values into one renderer struct. Values still being edited are visible only
 * through get_graphics_value_variant() with the Temporary context, which keeps the downsampling
 * details line in step with unsaved choices. The update functions adjust rows once the display and
 * GPU are known, and toggle_fullscreen() changes the window mode directly. All of this except
 * is_created() and get_framerate_text() needs the tab to exist and throws otherwise.
 */
#include <dideveui/config_modal.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/render_context.hpp>

#include <nlohmann/json.hpp>

#include <atomic>
#include <stdexcept>

namespace dideveui::config {

namespace {

namespace cfg = dideve::config;
namespace o = graphics::options;
namespace r = divederirid::renderer;

// Set once by create_graphics_tab() and not cleared afterwards. It is atomic so that another
// thread may ask whether the tab exists.
std::atomic<bool> graphics_created{false};

// Kept apart from the tab code only for its length. The 4x note refers to 480p times 4, which is
// 1920 lines.
const char* const downsampling_description =
    "Renders at a higher resolution and scales it down to the output resolution for increased quality. Only "
    "available in <dideve-color primary>Original</dideve-color> and <dideve-color primary>Original 2x</dideve-color> "
    "resolution.<br /><br />Note: <dideve-color primary>4x</dideve-color> downsampling quality at <dideve-color "
    "primary>Original 2x</dideve-color> resolution may cause performance issues on low end devices, as it will "
    "cause the game to render <dideve-color warning>at almost 4k internal resolution</dideve-color>.";

// Turns a call made too early into a clear error instead of a lookup of a config that was not
// registered.
void require_created() {
    if (!graphics_created)
        throw std::runtime_error("Graphics config has not been created yet. Call create_graphics_tab() first.");
}

// Reads the saved value, not the one being edited. It fits only options that hold a uint32_t: for
// a bool or number option std::get throws std::bad_variant_access.
uint32_t saved_choice(const std::string& option_id) {
    return std::get<uint32_t>(get_graphics_config().get_option_value(option_id));
}

// The cast is unchecked, so the numbers in the option lists below have to equal the enumerators of
// the renderer's matching enum.
template <typename Enum>
Enum saved_enum(const std::string& option_id) {
    return static_cast<Enum>(saved_choice(option_id));
}

// Downsampling is stored as its factor, a plain number; anything else reads
// as off.
cfg::ConfigValueVariant read_downsampling(const nlohmann::json& value) {
    // Numbers parsed from text count as unsigned only when written as non-negative integers, so
    // -2, 2.0 and "2x" all fall through to 0.
    if (value.is_number_unsigned()) {
        // Read at 64 bits so that a huge number cannot wrap into a valid factor: 4294967298 cut to
        // 32 bits would be 2 and pass as 2x.
        const auto factor = value.get<uint64_t>();
        // Only listed factors are accepted: 4 comes back as 4, while 3 matches nothing and becomes
        // 0, which is Off.
        for (const cfg::ConfigOptionEnumOption& choice : downsampling_options) {
            if (choice.value == factor)
                return choice.value;
        }
    }
    return uint32_t{0};
}

// Writes an unsigned number, the one form read_downsampling() accepts, so a saved factor survives
// the round trip.
nlohmann::json write_downsampling(const cfg::ConfigValueVariant& value) { return std::get<uint32_t>(value); }

} // namespace

// The first field is the stored value that saved_enum() casts to r::Resolution; renumbering an
// entry changes what the renderer receives.
const std::vector<cfg::ConfigOptionEnumOption> resolution_options = {
    {0, "Original", "Original"}, {1, "Original2x", "Original 2x"}, {2, "Auto", "Auto"}};
// The values here are the factors themselves, not positions, so 1 and 3 are not valid choices. The
// renderer gets the number as it is.
const std::vector<cfg::ConfigOptionEnumOption> downsampling_options = {
    {0, "Off", "Off"}, {2, "2x", "2x"}, {4, "4x", "4x"}};
const std::vector<cfg::ConfigOptionEnumOption> aspect_ratio_options = {{0, "Original", "Original"},
                                                                       {1, "Expand", "Expand"}};
const std::vector<cfg::ConfigOptionEnumOption> window_mode_options = {{0, "Windowed", "Windowed"},
                                                                      {1, "Fullscreen", "Fullscreen"}};
const std::vector<cfg::ConfigOptionEnumOption> refresh_rate_options = {
    {0, "Original", "Original"}, {1, "Display", "Display"}, {2, "Manual", "Manual"}};
const std::vector<cfg::ConfigOptionEnumOption> antialiasing_options = {
    {0, "None", "None"}, {1, "MSAA2X", "2X"}, {2, "MSAA4X", "4X"}};
const std::vector<cfg::ConfigOptionEnumOption> hud_ratio_mode_options = {
    {0, "Original", "Original"}, {1, "Clamp16x9", "16:9"}, {2, "Expand", "Expand"}};
// Filled by a call during static initialization, so the choices are fixed before the tab is built
// and do not change while the program runs.
const std::vector<cfg::ConfigOptionEnumOption> graphics_api_options = drawable_graphics_apis();
const std::vector<cfg::ConfigOptionEnumOption> hpfb_options = {{0, "Auto", "Auto"}, {1, "On", "On"}, {2, "Off", "Off"}};

// Registers every option and its hooks, then returns the config for the caller to use. The flag
// has to be set before the last step, because determine_downsampling_display() reaches the config
// through get_graphics_config(), which throws while the flag is false.
cfg::Config& create_graphics_tab(const std::string& tab_name) {
    graphics_created = true;
    cfg::Config& config = create_config_tab(tab_name, graphics::id, true);
    // Loading and saving share one function, so the renderer gets the full set of values after
    // either.
    config.load_callback = apply_graphics_config;
    config.save_callback = apply_graphics_config;

    config.add_bool_option(o::developer_mode, "Dev Mode", "Enables developer features.", false, true);
    config.add_enum_option(
        o::res_option, "Resolution",
        "Sets the output resolution of the game. <dideve-color primary>Original</dideve-color> matches the game's "
        "original 240p resolution. <dideve-color primary>Original 2x</dideve-color> will render at 480p. "
        "<dideve-color primary>Auto</dideve-color> will scale based on the game window's resolution.",
        resolution_options, 2);
    // The details line under downsampling depends on the resolution too, so a change here has to
    // refresh it. The new resolution is taken from the callback's argument.
    config.add_option_change_callback(
        o::res_option, [](cfg::ConfigValueVariant value, cfg::ConfigValueVariant, cfg::OptionChangeContext context) {
            determine_downsampling_display(static_cast<r::Resolution>(std::get<uint32_t>(value)), context);
        });
    config.add_enum_option(o::ds_option, "Downsampling Quality", downsampling_description, downsampling_options, 0);
    // Here the resolution is the other half of the pair, so it is looked up in the same context as
    // the change: an unsaved factor is described together with the unsaved resolution.
    config.add_option_change_callback(
        o::ds_option, [](cfg::ConfigValueVariant, cfg::ConfigValueVariant, cfg::OptionChangeContext context) {
            const uint32_t resolution = std::get<uint32_t>(get_graphics_value_variant(o::res_option, context));
            determine_downsampling_display(static_cast<r::Resolution>(resolution), context);
        });
    // Replaces the usual JSON form of an enum option with the plain factor. Parser and writer
    // belong together; changing one alone would make saved files read as Off.
    config.json_value_parsers[o::ds_option] = read_downsampling;
    config.json_value_writers[o::ds_option] = write_downsampling;
    // Goes with the default branch of determine_downsampling_display(), which explains in the row
    // why the choice is unavailable at Auto.
    config.add_option_disable_dependency(o::ds_option, o::res_option, r::Resolution::Auto);
    config.add_enum_option(
        o::ar_option, "Aspect Ratio",
        "Sets the horizontal aspect ratio. <dideve-color primary>Original</dideve-color> uses the game's original "
        "4:3 aspect ratio. <dideve-color primary>Expand</dideve-color> will adjust to match the game window's "
        "aspect ratio.",
        aspect_ratio_options, 1);
    // The default depends on the device: 1, Fullscreen, on a Steam Deck and 0, Windowed,
    // elsewhere.
    config.add_enum_option(
        o::wm_option, "Window Mode",
        "Sets whether the game should display <dideve-color primary>Windowed</dideve-color> or <dideve-color "
        "primary>Fullscreen</dideve-color>. You can also use <dideve-color primary>F11</dideve-color> or "
        "<dideve-color primary>Alt + Enter</dideve-color> to toggle this option.",
        window_mode_options, is_steam_deck() ? 1 : 0);
    // The 60 in the text is a placeholder until update_refresh_rate() reports the display's rate.
    config.add_enum_option(o::rr_option, "Framerate", get_framerate_text(60), refresh_rate_options, 1);
    config.add_number_option(o::rr_manual_value, "", get_framerate_text(60), 20, 240, 1, 0, false, 60);
    // The manual rate matters only in Manual mode, so its row is hidden for both other modes.
    config.add_option_hidden_dependency(o::rr_manual_value, o::rr_option, r::RefreshRate::Original,
                                        r::RefreshRate::Display);
    config.add_enum_option(
        o::msaa_option, "MS Anti-Aliasing",
        "Sets the multisample anti-aliasing (MSAA) quality level. This reduces jagged edges in the final image at "
        "the expense of rendering performance.<br /><br /><dideve-color primary>Note: This option won't be "
        "available if your GPU does not support programmable MSAA sample positions, as it is currently required to "
        "avoid rendering glitches.</dideve-color>",
        antialiasing_options, 1);
    config.add_enum_option(o::hr_option, "HUD Placement",
                           "Adjusts the placement of HUD elements to fit the selected aspect ratio. <dideve-color "
                           "primary>Expand</dideve-color> will use the aspect ratio of the game's output window.",
                           hud_ratio_mode_options, 1);
    config.add_enum_option(o::api_option, "Graphics API", "Selects the graphics API to use.", graphics_api_options, 0,
                           true);
    config.json_value_parsers[o::api_option] = read_graphics_api;
    config.json_value_writers[o::api_option] = write_graphics_api;
    config.add_enum_option(o::hpfb_option, "High Precision Framebuffer",
                           "Sets whether to use a high precision framebuffer.", hpfb_options, 2, true);
    // The details line is known before the first load, which reports no
    // change when there is no settings file yet.
    determine_downsampling_display(r::Resolution::Auto, cfg::OptionChangeContext::Load);
    return config;
}

// The checked way to the config; the functions below use it instead of calling get_config()
// themselves.
cfg::Config& get_graphics_config() {
    require_created();
    return get_config(graphics::id);
}

// Temporary selects the value being edited in the settings; every other context, Load included,
// selects the saved one.
cfg::ConfigValueVariant get_graphics_value_variant(const std::string& option_id, cfg::OptionChangeContext context) {
    const cfg::Config& config = get_graphics_config();
    return context == cfg::OptionChangeContext::Temporary ? config.get_temp_option_value(option_id)
                                                          : config.get_option_value(option_id);
}

// Collects the saved values into one struct and hands it over in a single call, so the renderer
// never gets half of a change. Edits not yet saved are left out.
void apply_graphics_config() {
    const cfg::Config& config = get_graphics_config();
    r::GraphicsConfig applied;
    applied.developer_mode = std::get<bool>(config.get_option_value(o::developer_mode));
    applied.res_option = saved_enum<r::Resolution>(o::res_option);
    applied.wm_option = saved_enum<r::WindowMode>(o::wm_option);
    applied.hr_option = saved_enum<r::HUDRatioMode>(o::hr_option);
    applied.api_option = saved_enum<r::GraphicsApi>(o::api_option);
    applied.ar_option = saved_enum<r::AspectRatio>(o::ar_option);
    applied.msaa_option = saved_enum<r::Antialiasing>(o::msaa_option);
    applied.rr_option = saved_enum<r::RefreshRate>(o::rr_option);
    applied.hpfb_option = saved_enum<r::HighPrecisionFramebuffer>(o::hpfb_option);
    // Number options are held as double. The cast drops any fraction, so 59.9 would become 59.
    applied.rr_manual_value = static_cast<int32_t>(std::get<double>(config.get_option_value(o::rr_manual_value)));
    applied.ds_option = static_cast<int32_t>(saved_choice(o::ds_option));
    r::set_graphics_config(applied);
}

std::string get_framerate_text(unsigned rate) {
    return "Sets the game's output framerate. This option does not affect gameplay.<br /><br />Note: If you have "
           "issues with <dideve-color primary>Display</dideve-color> mode while using an external frame limiter, use "
           "<dideve-color primary>Manual</dideve-color> mode instead and configure it to that same frame limit.<br "
           "/><br /><dideve-color primary>Detected display refresh rate: " +
           std::to_string(rate) + "hz</dideve-color>";
}

// Writes what the chosen factor means at the given resolution. The rendered height is the base
// height times the factor: at Original, 240 times 4 gives 960p, and at Original 2x, 480 times 2
// gives 960p as well. A factor of 0 leaves the line empty. The caller passes the resolution, while
// the factor is read in the given context.
void determine_downsampling_display(r::Resolution resolution, cfg::OptionChangeContext context) {
    const uint32_t factor = std::get<uint32_t>(get_graphics_value_variant(o::ds_option, context));
    std::string details;
    switch (resolution) {
    case r::Resolution::Original:
        details = factor == 4   ? "Rendered in 960p and scaled to 240p"
                  : factor == 2 ? "Rendered in 480p and scaled to 240p"
                                : "";
        break;
    case r::Resolution::Original2x:
        details = factor == 4   ? "Rendered in 4K and scaled to 480p"
                  : factor == 2 ? "Rendered in 960p and scaled to 480p"
                                : "";
        break;
    default:
        details = "Downsampling is not available at auto resolution";
        break;
    }
    get_graphics_config().update_option_enum_details(o::ds_option, details);
}

bool graphics::is_created() { return graphics_created; }

// Limits the anti-aliasing row to what the GPU can do. Without sample position support the whole
// row is disabled and says why.
void graphics::update_msaa_supported(bool supported) {
    cfg::Config& config = get_graphics_config();
    if (!supported) {
        config.update_option_enum_details(o::msaa_option, "Not available (missing sample positions support)");
        config.update_option_disabled(o::msaa_option, true);
        return;
    }
    // Compared with the values in antialiasing_options: 0 or less leaves only None, 1 also leaves
    // 2X, and 2 or more leaves every choice open.
    const int best = renderer::LanternMaxMSAA();
    if (best <= 0) {
        config.update_enum_option_disabled(o::msaa_option, 1, true);
        config.update_enum_option_disabled(o::msaa_option, 2, true);
    } else if (best == 1) {
        config.update_enum_option_disabled(o::msaa_option, 2, true);
    }
}

// Both framerate rows carry the same description, so both are rewritten when the detected rate is
// known.
void graphics::update_refresh_rate(unsigned rate) {
    cfg::Config& config = get_graphics_config();
    const std::string text = get_framerate_text(rate);
    config.update_option_description(o::rr_option, text);
    config.update_option_description(o::rr_manual_value, text);
}

// Starts from the value being edited, so that with an open settings window the key flips the mode
// shown there, even if it is unsaved.
void graphics::toggle_fullscreen() {
    cfg::Config& config = get_graphics_config();
    const uint32_t mode = std::get<uint32_t>(config.get_temp_option_value(o::wm_option));
    // Reported as a change, so that an open Settings window's row shows the
    // mode the key switched to.
    config.update_option_value(o::wm_option, cfg::ConfigValueVariant(mode == 0 ? 1u : 0u));
    // apply_graphics_config() reads saved values only, so the new mode has to be applied to the
    // config first.
    config.apply_option_value(o::wm_option);
    apply_graphics_config();
}

} // namespace dideveui::config
