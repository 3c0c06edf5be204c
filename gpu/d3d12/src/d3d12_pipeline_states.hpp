#pragma once

#include "gpu/render_records.hpp"

#include "d3d12_system.hpp"

#include <vector>

// How a graphics pipeline description becomes a Direct3D 12 pipeline-state
// description, and the enumeration maps it is made of.

namespace gpu {

D3D12_STENCIL_OP toStencilOp(RenderStencilOp op);
D3D12_BLEND toBlend(RenderBlend blend);
D3D12_BLEND_OP toBlendOp(RenderBlendOperation operation);
D3D12_LOGIC_OP toLogicOp(RenderLogicOperation operation);
D3D12_PRIMITIVE_TOPOLOGY_TYPE toTopologyType(RenderPrimitiveTopology topology);
// What a draw sets on the list; a triangle fan has no Direct3D topology and
// gives the undefined one.
D3D_PRIMITIVE_TOPOLOGY toPrimitiveTopology(RenderPrimitiveTopology topology);

// Fills the pipeline-state description, shaders and root signature aside:
// the input layout points into `inputElements`, which must outlive its use.
// False, with nothing filled, for a cull mode this system does not know.
bool describeGraphicsPipeline(const RenderGraphicsPipelineDesc& desc,
                              std::vector<D3D12_INPUT_ELEMENT_DESC>& inputElements,
                              D3D12_GRAPHICS_PIPELINE_STATE_DESC& stateDesc);

} // namespace gpu
