// Render targets: the host-side images of the emulated framebuffers at the
// output resolution. The formats every pipeline that draws into them must
// agree on.
#pragma once

#include <gpu/render_format.hpp>

namespace Lantern {

struct RenderTarget {
    // Four 16-bit unsigned-normalised channels with HDR, else four 8-bit.
    static gpu::RenderFormat colorBufferFormat(bool usesHDR);
    // 32-bit float depth.
    static gpu::RenderFormat depthBufferFormat();
};

} // namespace Lantern
