/*
 * Translates the graphics API setting between its enum value, its key in the settings file and the
 * renderer's own enum, all through one table. It also lists the choices to offer and shows which
 * interface is in use. Whatever the table cannot match becomes Auto.
 */
#include <dideveui/graphics_tab.hpp>

#include <lantern/config/lantern_configuration.hpp>

#include <nlohmann/json.hpp>

namespace dideveui::config {

namespace {

namespace cfg = dideve::config;
using divederirid::renderer::GraphicsApi;
using Lantern::UserConfiguration;

// Ties the three forms of one interface together; a new interface needs one entry in the table
// below.
struct GraphicsInterface {
    GraphicsApi api;
    UserConfiguration::GraphicsAPI renderer_api;
    const char* key;
};

// The interfaces by the keys the settings file stores them under.
constexpr GraphicsInterface graphics_interfaces[] = {
    {GraphicsApi::D3D12, UserConfiguration::GraphicsAPI::D3D12, "D3D12"},
    {GraphicsApi::Vulkan, UserConfiguration::GraphicsAPI::Vulkan, "Vulkan"},
    {GraphicsApi::Metal, UserConfiguration::GraphicsAPI::Metal, "Metal"},
};
constexpr const char* automatic_key = "Auto";

} // namespace

std::vector<cfg::ConfigOptionEnumOption> drawable_graphics_apis() {
    // Auto comes first and is offered whatever the renderer can draw with.
    std::vector<cfg::ConfigOptionEnumOption> choices = {{uint32_t(GraphicsApi::Auto), automatic_key, automatic_key}};
    for (const GraphicsInterface& graphics : graphics_interfaces) {
        if (UserConfiguration::canDrawWith(graphics.renderer_api))
            choices.push_back({uint32_t(graphics.api), graphics.key, graphics.key});
    }
    return choices;
}

cfg::ConfigValueVariant read_graphics_api(const nlohmann::json& value) {
    if (value.is_string()) {
        for (const GraphicsInterface& graphics : graphics_interfaces) {
            // A known key is still refused if its interface is unsupported here, so "Metal" then
            // reads as Auto.
            if (value == graphics.key && UserConfiguration::isGraphicsAPISupported(graphics.renderer_api))
                return uint32_t(graphics.api);
        }
    }
    return uint32_t(GraphicsApi::Auto);
}

nlohmann::json write_graphics_api(const cfg::ConfigValueVariant& value) {
    // Null when the variant holds another type, which is then written as Auto.
    const auto* chosen = std::get_if<uint32_t>(&value);
    for (const GraphicsInterface& graphics : graphics_interfaces) {
        if (chosen != nullptr && *chosen == uint32_t(graphics.api))
            return graphics.key;
    }
    return automatic_key;
}

void graphics::show_api_in_use(GraphicsApi api) {
    for (const GraphicsInterface& graphics : graphics_interfaces) {
        // Auto has no entry in the table, so passing it changes nothing.
        if (graphics.api == api)
            get_graphics_config().update_option_enum_details(graphics::options::api_option,
                                                             std::string("In use: ") + graphics.key);
    }
}

} // namespace dideveui::config
