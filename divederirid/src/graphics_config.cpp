#include <divederirid/events.hpp>
#include <divederirid/renderer.hpp>

#include <mutex>

namespace divederirid::renderer {

namespace {
std::mutex graphic_config_mutex;
GraphicsConfig stored_config;
} // namespace

// Storing and telling the graphics thread happen under one lock, so the
// thread never sees a change announced before it is stored.
void set_graphics_config(const GraphicsConfig& config) {
    std::lock_guard lock(graphic_config_mutex);
    stored_config = config;
    trigger_config_action();
}

GraphicsConfig get_graphics_config() {
    std::lock_guard lock(graphic_config_mutex);
    return stored_config;
}

} // namespace divederirid::renderer
