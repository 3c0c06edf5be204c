#pragma once

#include "gpu/render_interface.hpp"

#include <memory>

namespace gpu {

// Brings Vulkan up; nothing when the library or an instance cannot be made.
std::unique_ptr<RenderInterface> CreateVulkanInterface();

} // namespace gpu

extern "C" {
void gpu_narrow_barriers(int on);
int gpu_narrow_barriers_on();
void gpu_save_pipeline_cache();
}
