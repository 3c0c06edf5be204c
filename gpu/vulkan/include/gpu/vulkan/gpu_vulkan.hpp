#pragma once

#include "gpu/render_interface.hpp"

#include <memory>

namespace gpu {

// Brings Vulkan up; nothing when the library or an instance cannot be made.
// `instanceCreateNext` is chained into the instance's creation: a debug
// messenger's create info there hears the messages of the creation and of
// the destruction too.
std::unique_ptr<RenderInterface> CreateVulkanInterface(const void* instanceCreateNext = nullptr);

} // namespace gpu

extern "C" {
void gpu_narrow_barriers(int on);
int gpu_narrow_barriers_on();
void gpu_save_pipeline_cache();
}
