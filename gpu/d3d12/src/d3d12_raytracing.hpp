#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_pipelines.hpp"
#include "d3d12_system.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace gpu {

class D3D12Buffer;
class D3D12Device;
class D3D12PipelineLayout;

// A range of a buffer that holds an acceleration structure.
class D3D12AccelerationStructure : public RenderAccelerationStructure {
public:
    D3D12AccelerationStructure(D3D12Device* device, const RenderAccelerationStructureDesc& desc);

    D3D12_GPU_VIRTUAL_ADDRESS getGPUAddress() const;

    D3D12Device* device;
    const D3D12Buffer* buffer;
    uint64_t offset;
    uint64_t size;
    RenderAccelerationStructureType type;
};

// A ray-tracing state object and the identifiers of its programs.
class D3D12RaytracingPipeline : public D3D12Pipeline {
public:
    D3D12RaytracingPipeline(D3D12Device* device, const RenderRaytracingPipelineDesc& desc,
                            const RenderPipeline* previousPipeline);
    void setName(const std::string& name) const override;
    // The program's index among the identifiers; names the pipeline does
    // not have give an index past them, which binds no program.
    RenderPipelineProgram getProgram(const std::string& name) const override;

    bool isValid() const { return stateObject != nullptr; }

    ComPtr<ID3D12StateObject> stateObject;
    ComPtr<ID3D12StateObjectProperties> properties;
    std::vector<const void*> shaderIdentifiers;
    std::unordered_map<std::string, uint32_t> nameProgramMap;
    const D3D12PipelineLayout* pipelineLayout;
};

// The local root arguments every shader record of a pipeline with this
// layout carries: one per root parameter, zero but for the descriptor
// tables of the given sets, which point at the sets' first slots.
void collectShaderRecordArguments(const D3D12PipelineLayout* layout, RenderDescriptorSet* const* descriptorSets,
                                  uint32_t descriptorSetCount, std::vector<uint64_t>& arguments);

} // namespace gpu
