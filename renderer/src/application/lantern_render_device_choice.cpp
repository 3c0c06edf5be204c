/*
 * Picks a graphics interface and device that can actually draw, trying the requested API first and
 * at most one alternative after it. An attempt counts as failed when it ends without a device,
 * which includes a device whose shader format the renderer has no programs for. The API is passed
 * by reference and is updated on a switch, so the caller must read it back afterwards. The same
 * shader test also answers, without making a device, whether an API is usable as a setting.
 */
#include "lantern_render_interface_choice.hpp"

#include "lantern/shaders/lantern_shader_blob.hpp"

#include <velmor_shaders/RasterVSDynamic.hpp>

#include <cstdio>

namespace Lantern {

namespace {

using GraphicsAPI = UserConfiguration::GraphicsAPI;

// Automatic has no format of its own and lands on UNKNOWN, so callers deal with it first.
gpu::RenderShaderFormat shaderFormatOf(GraphicsAPI graphicsAPI) {
    switch (graphicsAPI) {
    case GraphicsAPI::D3D12:
        return gpu::RenderShaderFormat::DXIL;
    case GraphicsAPI::Vulkan:
        return gpu::RenderShaderFormat::SPIRV;
    case GraphicsAPI::Metal:
        return gpu::RenderShaderFormat::METAL;
    default:
        return gpu::RenderShaderFormat::UNKNOWN;
    }
}

// Returning the failed API itself means there is no alternative. An explicitly configured Vulkan
// that fails stays Vulkan, whereas under Automatic it yields D3D12 where that is supported.
GraphicsAPI fallbackFor(GraphicsAPI configured, GraphicsAPI failed) {
    if (failed == GraphicsAPI::D3D12 && UserConfiguration::isGraphicsAPISupported(GraphicsAPI::Vulkan)) {
        return GraphicsAPI::Vulkan;
    }
    if (failed == GraphicsAPI::Vulkan && configured == GraphicsAPI::Automatic &&
        UserConfiguration::isGraphicsAPISupported(GraphicsAPI::D3D12)) {
        return GraphicsAPI::D3D12;
    }
    return failed;
}

// A device that could not draw is not kept: the caller sees no device.
Application::SetupResult createDrawingDevice(GraphicsAPI graphicsAPI,
                                             std::unique_ptr<gpu::RenderInterface>& renderInterface,
                                             std::unique_ptr<gpu::RenderDevice>& device) {
    const Application::SetupResult created = createRenderInterface(graphicsAPI, renderInterface);
    // An empty interface can come with Success, so both are tested before the interface is used.
    if (created != Application::SetupResult::Success || renderInterface == nullptr) {
        return created;
    }
    device = renderInterface->createDevice("");
    if (device != nullptr && !hasRendererPrograms(renderInterface->getCapabilities().shaderFormat)) {
        std::fprintf(stderr, "The renderer's shaders are not built for this graphics API.\n");
        // Only the device is dropped. The interface stays, which lets the caller tell a missing
        // device from a missing interface.
        device.reset();
    }
    return Application::SetupResult::Success;
}

} // namespace

// The ubershader's vertex program stands for the set: every frame draws
// with it.
bool hasRendererPrograms(gpu::RenderShaderFormat shaderFormat) {
    // A size of zero marks a format for which the program was not built.
    return LANTERN_SHADER_BLOB(shaderFormat, RasterVSDynamic).size != 0;
}

bool UserConfiguration::canDrawWith(GraphicsAPI graphicsAPI) {
    return graphicsAPI == GraphicsAPI::Automatic ||
           (isGraphicsAPISupported(graphicsAPI) && hasRendererPrograms(shaderFormatOf(graphicsAPI)));
}

Application::SetupResult createRenderDevice(GraphicsAPI configured, GraphicsAPI& graphicsAPI,
                                            std::unique_ptr<gpu::RenderInterface>& renderInterface,
                                            std::unique_ptr<gpu::RenderDevice>& device) {
    const Application::SetupResult created = createDrawingDevice(graphicsAPI, renderInterface, device);
    // An error result is handed back at once; the fallback is tried only for Success without a
    // device.
    if (created != Application::SetupResult::Success || device != nullptr) {
        return created;
    }
    const GraphicsAPI fallback = fallbackFor(configured, graphicsAPI);
    if (fallback == graphicsAPI) {
        return created;
    }
    std::fputs(graphicsAPI == GraphicsAPI::D3D12 ? "Unable to initialize a D3D12 device. Falling back to Vulkan.\n"
                                                 : "Unable to initialize a Vulkan device. Falling back to D3D12.\n",
               stderr);
    // The failed interface is released before the other one is made. No device depends on it,
    // since this point is reached only with an empty device pointer.
    renderInterface.reset();
    graphicsAPI = fallback;
    // The second result is final, so two failing interfaces cannot send the choice back and forth.
    return createDrawingDevice(graphicsAPI, renderInterface, device);
}

} // namespace Lantern
