/*
 * Builds ray-tracing state objects, looks up their programs and gathers the root arguments for
 * shader records. The pipeline constructor either extends an earlier state object or creates a new
 * one, then numbers the program names and stores their shader identifiers under the same numbers.
 * getProgram() returns such a number. collectShaderRecordArguments works separately, from a layout
 * and its descriptor sets.
 */
#include "d3d12_raytracing.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_command_list.hpp"
#include "d3d12_descriptor_set.hpp"
#include "d3d12_device.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_raytracing_descriptions.hpp"

#include <algorithm>
#include <cstdio>

namespace gpu {

namespace {} // namespace

D3D12AccelerationStructure::D3D12AccelerationStructure(D3D12Device* device, const RenderAccelerationStructureDesc& desc)
    : device(device), buffer(static_cast<const D3D12Buffer*>(desc.buffer.ref)), offset(desc.buffer.offset),
      size(desc.size), type(desc.type) {}

D3D12_GPU_VIRTUAL_ADDRESS D3D12AccelerationStructure::getGPUAddress() const { return addressOf({buffer, offset}); }

D3D12RaytracingPipeline::D3D12RaytracingPipeline(D3D12Device* device, const RenderRaytracingPipelineDesc& desc,
                                                 const RenderPipeline* previousPipeline)
    : D3D12Pipeline(device, Kind::RAYTRACING),
      pipelineLayout(static_cast<const D3D12PipelineLayout*>(desc.pipelineLayout)) {
    // A pipeline may grow out of an earlier one where the device can add
    // to state objects; every pipeline there allows additions.
    const bool additions = device->getCapabilities().raytracingStateUpdate;
    D3D12RaytracingRootSignatures roots;
    // A missing layout is allowed here and gives a null root signature.
    roots.programs = pipelineLayout != nullptr ? pipelineLayout->rootSignature.Get() : nullptr;
    roots.emptyGlobal = device->getRaytracingGlobalLayout()->rootSignature.Get();
    roots.emptyLocal = device->getRaytracingLocalLayout()->rootSignature.Get();
    // Kept as a local until the constructor ends: the description handed to the device holds plain
    // pointers, and the program names are read from this object further down.
    const D3D12RaytracingStateDescription stateDescription(desc, roots, additions);
    const D3D12_STATE_OBJECT_DESC stateDesc = stateDescription.description();

    const auto* previous = static_cast<const D3D12RaytracingPipeline*>(previousPipeline);
    // Without support for additions, or when the earlier pipeline has no state object, the earlier
    // one is ignored and a complete object is created. The cast above is unchecked, so
    // previousPipeline must be a ray-tracing pipeline or null.
    if (previous != nullptr && additions && previous->stateObject != nullptr) {
        // AddToStateObject belongs to ID3D12Device7, which is queried here just for this path; a
        // failed query is reported by the same message as a failed addition.
        ComPtr<ID3D12Device7> device7;
        HRESULT result = device->getD3D12Device()->QueryInterface(IID_PPV_ARGS(device7.GetAddressOf()));
        if (SUCCEEDED(result)) {
            result = device7->AddToStateObject(&stateDesc, previous->stateObject.Get(),
                                               IID_PPV_ARGS(stateObject.GetAddressOf()));
        }
        if (FAILED(result)) {
            std::fprintf(stderr, "AddToStateObject failed with error code 0x%lX.\n",
                         static_cast<unsigned long>(result));
            return;
        }
    } else {
        const HRESULT result =
            device->getD3D12Device5()->CreateStateObject(&stateDesc, IID_PPV_ARGS(stateObject.GetAddressOf()));
        if (FAILED(result)) {
            std::fprintf(stderr, "CreateStateObject failed with error code 0x%lX.\n",
                         static_cast<unsigned long>(result));
            return;
        }
    }

    // Shader identifiers come from the properties interface of the state object. The earlier
    // returns skip this, which leaves a failed pipeline with no programs.
    const HRESULT result = stateObject.As(&properties);
    if (FAILED(result)) {
        std::fprintf(stderr, "QueryInterface failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return;
    }
    for (const std::string& name : stateDescription.getProgramNames()) {
        // A program's number is its position in shaderIdentifiers, so the size must be read before
        // the push: the first name gets 0, the second 1.
        nameProgramMap[name] = static_cast<uint32_t>(shaderIdentifiers.size());
        // Direct3D returns a pointer into the state object, valid for as long as that object
        // lives.
        shaderIdentifiers.push_back(properties->GetShaderIdentifier(toUtf16(name.c_str()).c_str()));
    }
}

void D3D12RaytracingPipeline::setName(const std::string& name) const { setObjectName(stateObject.Get(), name); }

RenderPipelineProgram D3D12RaytracingPipeline::getProgram(const std::string& name) const {
    const auto found = nameProgramMap.find(name);
    // An unknown name gives one past the last number: with three programs numbered 0 to 2, it
    // returns 3. Callers must compare before they index.
    return {found != nameProgramMap.end() ? found->second : static_cast<uint32_t>(shaderIdentifiers.size())};
}

void collectShaderRecordArguments(const D3D12PipelineLayout* layout, RenderDescriptorSet* const* descriptorSets,
                                  uint32_t descriptorSetCount, std::vector<uint64_t>& arguments) {
    const uint32_t parameterCount = layout != nullptr ? layout->rootParameterCount : 0;
    // One 64-bit slot per root parameter, replacing whatever the vector held. Slots that no table
    // fills stay zero, and a null layout gives an empty list.
    arguments.assign(parameterCount, 0);
    // The smaller count wins: a layout of three sets given two descriptor sets fills the tables of
    // the first two.
    const uint32_t setCount =
        layout != nullptr && descriptorSets != nullptr ? std::min(layout->setCount, descriptorSetCount) : 0;
    for (uint32_t j = 0; j < setCount; j++) {
        const auto* set = static_cast<const D3D12DescriptorSet*>(descriptorSets[j]);
        if (set == nullptr) {
            continue;
        }
        // A set without views has no table to point at, and an index at or beyond parameterCount
        // is skipped, which keeps the write inside the vector.
        if (set->viewRun.count > 0 && layout->viewTableIndices[j] < parameterCount) {
            // A descriptor table's argument in a shader record is the GPU handle of its first
            // descriptor, here the start of the set's run in the device's view heap. If the index
            // is 1, the handle goes into arguments[1].
            arguments[layout->viewTableIndices[j]] =
                set->device->getViewHeap().getGPUHandleAt(static_cast<uint32_t>(set->viewRun.first)).ptr;
        }
        // Samplers live in a heap of their own, so a set with both kinds fills two slots.
        if (set->samplerRun.count > 0 && layout->samplerTableIndices[j] < parameterCount) {
            arguments[layout->samplerTableIndices[j]] =
                set->device->getSamplerHeap().getGPUHandleAt(static_cast<uint32_t>(set->samplerRun.first)).ptr;
        }
    }
}

} // namespace gpu
