// Builds the shader library's passes: a pipeline with its own layout made
// from descriptor-set layouts and one push-constant range.
#pragma once

#include "lantern/shaders/lantern_shader_blob.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <gpu/render_builders.hpp>

#include <cstdint>
#include <memory>

namespace Lantern {

struct GraphicsPassState {
    gpu::RenderFormat target = gpu::RenderFormat::UNKNOWN;
    // Colour over the target by source alpha, alpha added over what the
    // source leaves.
    bool composeBlend = false;
    // The pass writes depth from the shader into a 32-bit float target.
    bool writesDepth = false;
    gpu::RenderMultisampling multisampling = {1, {}, false};
};

struct ComputeGroup {
    uint32_t x = 8;
    uint32_t y = 8;
    uint32_t z = 1;
};

class PassBuilder {
public:
    PassBuilder(gpu::RenderDevice* device, gpu::RenderShaderFormat format);

    template <typename... Sets>
    ShaderRecord compute(ShaderBlob shader, uint32_t pushConstantSize, ComputeGroup group, const Sets&... sets) {
        ShaderRecord record;
        record.pipelineLayout = layout(gpu::RenderShaderStageFlag::COMPUTE, pushConstantSize, {&sets...});
        record.pipeline = computePipeline(shader, record.pipelineLayout.get(), group);
        return record;
    }

    // A full-screen pass: the library's vertex shader makes the triangle.
    template <typename... Sets>
    ShaderRecord graphics(ShaderBlob pixelShader, uint32_t pushConstantSize, const GraphicsPassState& state,
                          const Sets&... sets) {
        ShaderRecord record;
        record.pipelineLayout = layout(gpu::RenderShaderStageFlag::PIXEL, pushConstantSize, {&sets...});
        record.pipeline = graphicsPipeline(pixelShader, record.pipelineLayout.get(), state);
        return record;
    }

private:
    std::unique_ptr<gpu::RenderPipelineLayout> layout(gpu::RenderShaderStageFlags stage, uint32_t pushConstantSize,
                                                      std::initializer_list<const gpu::RenderDescriptorSetBase*> sets);
    std::unique_ptr<gpu::RenderPipeline> computePipeline(ShaderBlob shader, const gpu::RenderPipelineLayout* layout,
                                                         ComputeGroup group);
    std::unique_ptr<gpu::RenderPipeline>
    graphicsPipeline(ShaderBlob pixelShader, const gpu::RenderPipelineLayout* layout, const GraphicsPassState& state);

    gpu::RenderDevice* device;
    gpu::RenderShaderFormat format;
    std::unique_ptr<gpu::RenderShader> fullScreenVS;
};

} // namespace Lantern
