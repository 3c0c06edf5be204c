#include "d3d12_pipelines.hpp"

#include "d3d12_device.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_pipeline_states.hpp"

#include <vector>

namespace gpu {

namespace {

// An absent shader gives the empty program.
D3D12_SHADER_BYTECODE bytecodeOf(const RenderShader* shader) {
    if (shader == nullptr) {
        return {};
    }
    const auto* d3d12Shader = static_cast<const D3D12Shader*>(shader);
    return {d3d12Shader->bytes.data(), d3d12Shader->bytes.size()};
}

// The input layout of the pipeline being built on this thread; the system
// copies it while it builds.
thread_local std::vector<D3D12_INPUT_ELEMENT_DESC> inputElementScratch;

} // namespace

D3D12Shader::D3D12Shader(D3D12Device* device, const void* data, uint64_t size, const char* entryPointName,
                         RenderShaderFormat format)
    : bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size),
      entryPointName(entryPointName != nullptr ? entryPointName : ""), device(device), format(format) {}

// Shaders have no object of their own on this system to name.
void D3D12Shader::setName(const std::string&) {}

D3D12ComputePipeline::D3D12ComputePipeline(D3D12Device* device, const RenderComputePipelineDesc& desc)
    : D3D12Pipeline(device, Kind::COMPUTE) {
    const auto* layout = static_cast<const D3D12PipelineLayout*>(desc.pipelineLayout);
    const auto* shader = static_cast<const D3D12Shader*>(desc.computeShader);
    if (layout == nullptr || shader == nullptr) {
        return;
    }
    D3D12_COMPUTE_PIPELINE_STATE_DESC stateDesc = {};
    stateDesc.pRootSignature = layout->rootSignature.Get();
    stateDesc.CS = {shader->bytes.data(), shader->bytes.size()};
    // A failure leaves the pipeline without state, as the renderer expects
    // of a pipeline its device could not build.
    device->getD3D12Device()->CreateComputePipelineState(&stateDesc, IID_PPV_ARGS(state.GetAddressOf()));
}

void D3D12ComputePipeline::setName(const std::string& name) const { setObjectName(state.Get(), name); }

RenderPipelineProgram D3D12ComputePipeline::getProgram(const std::string&) const { return {}; }

D3D12GraphicsPipeline::D3D12GraphicsPipeline(D3D12Device* device, const RenderGraphicsPipelineDesc& desc)
    : D3D12Pipeline(device, Kind::GRAPHICS), inputSlots(desc.inputSlots, desc.inputSlots + desc.inputSlotsCount),
      topology(toPrimitiveTopology(desc.primitiveTopology)) {
    D3D12_GRAPHICS_PIPELINE_STATE_DESC stateDesc = {};
    if (!describeGraphicsPipeline(desc, inputElementScratch, stateDesc)) {
        return;
    }
    const auto* layout = static_cast<const D3D12PipelineLayout*>(desc.pipelineLayout);
    stateDesc.pRootSignature = layout != nullptr ? layout->rootSignature.Get() : nullptr;
    stateDesc.VS = bytecodeOf(desc.vertexShader);
    stateDesc.GS = bytecodeOf(desc.geometryShader);
    stateDesc.PS = bytecodeOf(desc.pixelShader);
    // As for compute pipelines, a failure leaves the pipeline without state.
    device->getD3D12Device()->CreateGraphicsPipelineState(&stateDesc, IID_PPV_ARGS(state.GetAddressOf()));
}

void D3D12GraphicsPipeline::setName(const std::string& name) const { setObjectName(state.Get(), name); }

RenderPipelineProgram D3D12GraphicsPipeline::getProgram(const std::string&) const { return {}; }

} // namespace gpu
