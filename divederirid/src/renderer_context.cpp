/*
 * Keeps the renderer callbacks and routes context creation and API naming through them. Creating a
 * context requires its callback, while naming an API falls back to built-in names.
 */
#include <divederirid/error_handling.hpp>
#include <divederirid/renderer.hpp>

namespace divederirid::renderer {

namespace {
callbacks_t renderer_callbacks{};
}

void set_callbacks(const callbacks_t& callbacks) { renderer_callbacks = callbacks; }

std::unique_ptr<RendererContext> create_render_context(uint8_t* rdram, WindowHandle window, bool developer_mode) {
    // Without this callback there is nothing to draw with, so the user is told and the program
    // ends before the null pointer would be called.
    if (renderer_callbacks.create_render_context == nullptr) {
        error_handling::message_box("[Error] The mandatory render callback `create_render_context` was not registered");
        error_handling::quick_exit("divederirid/src/renderer_context", 17, "create_render_context", 1);
    }
    return renderer_callbacks.create_render_context(rdram, window, developer_mode);
}

std::string get_graphics_api_name(GraphicsApi api) {
    if (renderer_callbacks.get_graphics_api_name != nullptr) {
        return renderer_callbacks.get_graphics_api_name(api);
    }
    switch (api) {
    case GraphicsApi::Auto:
        return "Auto";
    case GraphicsApi::D3D12:
        return "D3D12";
    case GraphicsApi::Vulkan:
        return "Vulkan";
    case GraphicsApi::Metal:
        return "Metal";
    }
    // Reached only for a value that matches none of the cases above.
    return "[Unknown graphics API]";
}

} // namespace divederirid::renderer
