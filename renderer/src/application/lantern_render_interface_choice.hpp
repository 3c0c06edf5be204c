// The render interface and device the renderer draws with: the interface of
// a resolved graphics API as this platform makes it (one body per platform
// under src/platform/), and the choice among the platform's interfaces that
// never leaves the player without a picture while one of them can draw.
#pragma once

#include "lantern/application/lantern_application.hpp"

namespace Lantern {

// Fills `renderInterface` with the interface of `graphicsAPI` and answers
// Success; the interface is left empty when it cannot start or its
// libraries are missing (the reason on standard error). An API this
// platform has no interface for is printed and answered as its set-up
// failure.
Application::SetupResult createRenderInterface(UserConfiguration::GraphicsAPI graphicsAPI,
                                               std::unique_ptr<gpu::RenderInterface>& renderInterface);

// Whether the renderer carries its shader programs in the format: a device
// whose interface takes another format draws nothing.
bool hasRendererPrograms(gpu::RenderShaderFormat shaderFormat);

// Makes the interface of `graphicsAPI` (the configured choice, resolved)
// and its device. When that interface cannot start, finds no device or
// cannot draw, and this platform has another interface that the choice
// allows, the other is made instead and the switch said once on standard
// error: Vulkan for Direct3D 12 whatever the choice, Direct3D 12 for Vulkan
// when the choice is Automatic. `graphicsAPI` ends naming the interface
// made; the interface or the device is left empty when none could be made.
Application::SetupResult createRenderDevice(UserConfiguration::GraphicsAPI configured,
                                            UserConfiguration::GraphicsAPI& graphicsAPI,
                                            std::unique_ptr<gpu::RenderInterface>& renderInterface,
                                            std::unique_ptr<gpu::RenderDevice>& device);

} // namespace Lantern
