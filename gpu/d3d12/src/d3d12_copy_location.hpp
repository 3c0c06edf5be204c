#pragma once

#include "gpu/render_records.hpp"

#include "d3d12_system.hpp"

namespace gpu {

// A copy location of the GPU interface as Direct3D 12 takes it. Block-
// compressed footprints cover whole 4 by 4 blocks.
D3D12_TEXTURE_COPY_LOCATION makeCopyLocation(const RenderTextureCopyLocation& location);

} // namespace gpu
