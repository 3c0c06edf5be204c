/*
 * Declares the shader and pipeline objects. A pipeline's constructor does the whole build, and a
 * failure shows afterwards as a null state, which isValid() reports. The pipelines share a base
 * holding the device and a kind tag, while each derived class keeps its own state object. The
 * device is held by plain pointer and is not owned.
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

#include <string>
#include <vector>

namespace gpu {

class D3D12Device;

// A compiled DXIL program, kept until the pipelines that use it are made.
class D3D12Shader : public RenderShader {
public:
    D3D12Shader(D3D12Device* device, const void* data, uint64_t size, const char* entryPointName,
                RenderShaderFormat format);
    void setName(const std::string& name) override;

    // A copy, so the caller's data may go once the constructor returns; pipeline descriptions
    // point straight into it while they are built.
    std::vector<uint8_t> bytes;
    std::string entryPointName;
    D3D12Device* device;
    RenderShaderFormat format;
};

class D3D12Pipeline : public RenderPipeline {
public:
    enum class Kind { COMPUTE = 1, GRAPHICS, RAYTRACING };

    D3D12Pipeline(D3D12Device* device, Kind kind) : device(device), kind(kind) {}

    D3D12Device* device;
    Kind kind;
};

class D3D12ComputePipeline : public D3D12Pipeline {
public:
    D3D12ComputePipeline(D3D12Device* device, const RenderComputePipelineDesc& desc);
    void setName(const std::string& name) const override;
    RenderPipelineProgram getProgram(const std::string& name) const override;

    bool isValid() const { return state != nullptr; }

    ComPtr<ID3D12PipelineState> state;
};

class D3D12GraphicsPipeline : public D3D12Pipeline {
public:
    D3D12GraphicsPipeline(D3D12Device* device, const RenderGraphicsPipelineDesc& desc);
    void setName(const std::string& name) const override;
    RenderPipelineProgram getProgram(const std::string& name) const override;

    bool isValid() const { return state != nullptr; }

    ComPtr<ID3D12PipelineState> state;
    // Copied, so the description's array need not outlive the constructor.
    std::vector<RenderInputSlot> inputSlots;
    // What the command list sets before this pipeline draws.
    D3D_PRIMITIVE_TOPOLOGY topology = D3D_PRIMITIVE_TOPOLOGY_UNDEFINED;
};

} // namespace gpu
