/*
 * Sets pipelines and root signatures on the list and fills the root with constants and descriptor
 * tables. A layout call remembers its layout, and later push constant and descriptor set calls use
 * it to turn range and set indices into root parameters. The order is therefore layout first, then
 * its bindings; changing to another root signature drops the bindings made under the earlier one.
 * Compute and graphics keep separate roots, and the ray-tracing calls forward to the compute ones.
 */
#include "d3d12_command_list.hpp"

#include "d3d12_descriptor_heap_allocator.hpp"
#include "d3d12_descriptor_set.hpp"
#include "d3d12_device.hpp"
#include "d3d12_command_queue.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_pipelines.hpp"
#include "d3d12_raytracing.hpp"

// Root signatures and what goes into them: root constants and descriptor
// tables. Ray tracing binds through the compute root.

namespace gpu {

namespace {

// Both fields count 32-bit values, the unit in which D3D12 takes root constants.
struct RootConstants {
    UINT count;
    UINT offset;
};

// Sizes and offsets in bytes become whole 32-bit values; size 0 sends the
// whole range.
RootConstants rootConstantsOf(const D3D12PipelineLayout& layout, uint32_t rangeIndex, uint32_t offset, uint32_t size) {
    // For example, size 20 and offset 16 give 5 values starting at value 4. With size 0 on a
    // 64-byte range, 16 values are sent, and data has to hold all of them.
    const uint32_t bytes = size != 0 ? size : layout.pushConstantRanges[rangeIndex].size;
    return {(bytes + 3) / 4, (offset + 3) / 4};
}

} // namespace

void D3D12CommandList::setPipeline(const RenderPipeline* pipeline) {
    const auto* d3d12Pipeline = static_cast<const D3D12Pipeline*>(pipeline);
    // The kind tag decides which downcast is valid, so it has to agree with the object's real
    // class. A list has one current pipeline state, whatever its kind: after a dispatch, a draw
    // needs its graphics pipeline set again.
    switch (d3d12Pipeline->kind) {
    case D3D12Pipeline::Kind::COMPUTE:
        list->SetPipelineState(static_cast<const D3D12ComputePipeline*>(d3d12Pipeline)->state.Get());
        break;
    case D3D12Pipeline::Kind::GRAPHICS:
        // Kept besides being set, because D3D12 takes the exact primitive topology from the list,
        // not from the pipeline state, and prepareDraw needs to know it.
        graphicsPipeline = static_cast<const D3D12GraphicsPipeline*>(d3d12Pipeline);
        list->SetPipelineState(graphicsPipeline->state.Get());
        break;
    case D3D12Pipeline::Kind::RAYTRACING:
        setRaytracingPipeline(static_cast<const D3D12RaytracingPipeline*>(d3d12Pipeline));
        break;
    }
}

void D3D12CommandList::setDescriptorHeaps() {
    if (descriptorHeapsSet) {
        return;
    }
    D3D12Device* device = queue->device;
    // D3D12 binds at most one heap of each of these two kinds at a time. All descriptor sets
    // therefore live in the device's shared heaps, and moving from one set to another needs no
    // heap change.
    ID3D12DescriptorHeap* heaps[] = {device->getViewHeap().getHeap(), device->getSamplerHeap().getHeap()};
    list->SetDescriptorHeaps(2, heaps);
    descriptorHeapsSet = true;
}

void D3D12CommandList::setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    // Stored before use so that later bindings find their sizes and table indices in the same
    // layout whose signature is on the list.
    computeLayout = static_cast<const D3D12PipelineLayout*>(pipelineLayout);
    list->SetComputeRootSignature(computeLayout->rootSignature.Get());
}

void D3D12CommandList::setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    graphicsLayout = static_cast<const D3D12PipelineLayout*>(pipelineLayout);
    list->SetGraphicsRootSignature(graphicsLayout->rootSignature.Get());
}

void D3D12CommandList::setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    setComputePipelineLayout(pipelineLayout);
}

void D3D12CommandList::setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) {
    const RootConstants constants = rootConstantsOf(*computeLayout, rangeIndex, offset, size);
    // rangeIndex serves both as the index into the layout's ranges and as the root parameter
    // index, so the root signature has to place its push constant ranges first and in the same
    // order.
    list->SetComputeRoot32BitConstants(rangeIndex, constants.count, data, constants.offset);
}

void D3D12CommandList::setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) {
    const RootConstants constants = rootConstantsOf(*graphicsLayout, rangeIndex, offset, size);
    list->SetGraphicsRoot32BitConstants(rangeIndex, constants.count, data, constants.offset);
}

void D3D12CommandList::setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset,
                                                  uint32_t size) {
    setComputePushConstants(rangeIndex, data, offset, size);
}

void D3D12CommandList::setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    // Passing the list method in is all that separates this from the graphics version.
    bindDescriptorSet(*computeLayout, descriptorSet, setIndex,
                      &ID3D12GraphicsCommandList::SetComputeRootDescriptorTable);
}

void D3D12CommandList::setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    bindDescriptorSet(*graphicsLayout, descriptorSet, setIndex,
                      &ID3D12GraphicsCommandList::SetGraphicsRootDescriptorTable);
}

void D3D12CommandList::bindDescriptorSet(const D3D12PipelineLayout& layout, RenderDescriptorSet* descriptorSet,
                                         uint32_t setIndex, SetRootTable setTable) {
    const auto* set = static_cast<const D3D12DescriptorSet*>(descriptorSet);
    // Comes before the tables, because a table handle refers to the heap bound at that moment.
    setDescriptorHeaps();
    D3D12Device* device = queue->device;
    ID3D12GraphicsCommandList* target = list.Get();
    // Only tables of the kinds the set holds: a set without samplers has
    // no sampler table in the root signature.
    if (set->viewRun.count > 0) {
        (target->*setTable)(layout.viewTableIndices[setIndex],
                            device->getViewHeap().getGPUHandleAt(static_cast<uint32_t>(set->viewRun.first)));
    }
    // Tested apart from the views, as a set may hold either kind or both, and each has its own
    // table and heap.
    if (set->samplerRun.count > 0) {
        (target->*setTable)(layout.samplerTableIndices[setIndex],
                            device->getSamplerHeap().getGPUHandleAt(static_cast<uint32_t>(set->samplerRun.first)));
    }
}

void D3D12CommandList::setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    setComputeDescriptorSet(descriptorSet, setIndex);
}

// The GPU interface's pipeline layouts declare no root descriptors, so a
// layout has none to bind at any index.
void D3D12CommandList::setGraphicsRootDescriptor(RenderBufferReference, uint32_t) {}

} // namespace gpu
