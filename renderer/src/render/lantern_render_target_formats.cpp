/*
 * Picks texture formats: colour depends on the HDR flag, while depth has one fixed 32-bit float
 * format.
 */
#include "lantern/render/lantern_render_target.hpp"

namespace Lantern {

gpu::RenderFormat RenderTarget::colorBufferFormat(bool usesHDR) {
    return usesHDR ? gpu::RenderFormat::R16G16B16A16_UNORM : gpu::RenderFormat::R8G8B8A8_UNORM;
}

gpu::RenderFormat RenderTarget::depthBufferFormat() { return gpu::RenderFormat::D32_FLOAT; }

} // namespace Lantern
