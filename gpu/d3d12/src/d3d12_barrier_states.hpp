#pragma once

#include "gpu/render_enums.hpp"

#include "d3d12_system.hpp"

// The Direct3D 12 resource state a barrier moves a buffer or texture into,
// from the stages that will use it, the access or layout, and its flags.

namespace gpu {

D3D12_RESOURCE_STATES bufferStateFor(RenderBarrierStages stages, RenderBufferAccessBits access,
                                     RenderBufferFlags flags);
D3D12_RESOURCE_STATES textureStateFor(RenderBarrierStages stages, RenderTextureLayout layout, RenderTextureFlags flags);

} // namespace gpu
