// How the player's graphics settings become the renderer's configuration,
// and what the renderer's device offers the graphics settings page.
#pragma once

#include <divederirid/renderer.hpp>
#include <gpu/render_enums.hpp>
#include <lantern/config/lantern_configuration.hpp>

namespace Lantern {
class Application;
}

namespace dideveui::renderer {

// A value outside the renderer's range becomes the first choice, so a
// damaged settings file never reaches the GPU.
Lantern::UserConfiguration::AspectRatio to_lantern(divederirid::renderer::AspectRatio option);
Lantern::UserConfiguration::Antialiasing to_lantern(divederirid::renderer::Antialiasing option);
Lantern::UserConfiguration::RefreshRate to_lantern(divederirid::renderer::RefreshRate option);
Lantern::UserConfiguration::InternalColorFormat to_lantern(divederirid::renderer::HighPrecisionFramebuffer option);
Lantern::EnhancementConfiguration::PresentationMode to_lantern(divederirid::renderer::PresentationMode option);

// The desktop build runs Vulkan for Auto and for unknown choices.
Lantern::UserConfiguration::GraphicsAPI graphics_api_of(divederirid::renderer::GraphicsApi api);
divederirid::renderer::GraphicsApi map_graphics_api(Lantern::UserConfiguration::GraphicsAPI api);

void set_application_user_config(Lantern::UserConfiguration& user, const divederirid::renderer::GraphicsConfig& config);

// Hands a change of the player's graphics settings to the set-up renderer:
// the window mode, then the user configuration (the render targets are
// made again when the resolution, aspect, downsampling or antialiasing
// changed), then the multisampling when the antialiasing changed. False,
// with nothing handed over, when no setting the renderer uses changed.
bool update_application_config(Lantern::Application& app, const divederirid::renderer::GraphicsConfig& old_config,
                               const divederirid::renderer::GraphicsConfig& new_config);

// 0 without 2 samples, 1 for 2, 2 for 4, 3 for 8.
int compute_max_supported_aa(gpu::RenderSampleCounts counts);

// Reads what the set-up renderer's device offers, kept for the rest of the
// run, and tells the graphics settings page whether sample positions can
// be programmed.
void record_device_capabilities(const Lantern::Application& app);

// Tells the graphics settings page of a new display refresh rate and
// returns the rate now reported. A rate of 0 (not known yet) is taken
// without telling; a rate found before the page exists is told once it
// does.
uint32_t check_refresh_rate_changes(uint32_t rate, uint32_t current_refresh_rate);

} // namespace dideveui::renderer
