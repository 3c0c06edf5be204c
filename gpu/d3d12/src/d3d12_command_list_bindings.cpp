#include "d3d12_command_list.hpp"

// What this device cannot hand out yet: pipelines, pipeline layouts and
// acceleration structures all come back as none from it, so there is
// nothing to bind or build here. Each operation leaves
// the list as it is.

namespace gpu {

void D3D12CommandList::traceRays(uint32_t, uint32_t, uint32_t, RenderBufferReference, const RenderShaderBindingGroupsInfo&) {}

void D3D12CommandList::setGraphicsRootDescriptor(RenderBufferReference, uint32_t) {}

void D3D12CommandList::buildBottomLevelAS(const RenderAccelerationStructure*, RenderBufferReference, const RenderBottomLevelASBuildInfo&) {}

void D3D12CommandList::buildTopLevelAS(const RenderAccelerationStructure*, RenderBufferReference, RenderBufferReference,
                                       const RenderTopLevelASBuildInfo&) {}

} // namespace gpu
