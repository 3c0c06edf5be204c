/*
 * Creates the layouts and pipelines of compute passes and full-screen graphics passes. The
 * constructor makes one vertex shader that the graphics passes share. For each pass the layout is
 * built first, because the pipeline is created from a raw pointer to it, and the returned record
 * then owns both. The device is only borrowed and must outlive the builder.
 */
#include "lantern_pass_builder.hpp"

#include "lantern/render/lantern_render_target.hpp"

#include <velmor_shaders/FullScreenVS.hpp>

namespace Lantern {

PassBuilder::PassBuilder(gpu::RenderDevice* device_, gpu::RenderShaderFormat format_)
    : device(device_), format(format_) {
    const ShaderBlob blob = LANTERN_SHADER_BLOB(format, FullScreenVS);
    fullScreenVS = device->createShader(blob.data, blob.size, "VSMain", format);
}

std::unique_ptr<gpu::RenderPipelineLayout>
PassBuilder::layout(gpu::RenderShaderStageFlags stage, uint32_t pushConstantSize,
                    std::initializer_list<const gpu::RenderDescriptorSetBase*> sets) {
    gpu::RenderPipelineLayoutBuilder builder;
    builder.begin();
    // A pass without push constants passes 0 and gets no range at all, since an empty range is not
    // valid in Vulkan.
    if (pushConstantSize > 0) {
        builder.addPushConstant(0, 0, pushConstantSize, stage);
    }
    for (const gpu::RenderDescriptorSetBase* set : sets) {
        // Sets are added in argument order, which decides their set index in the shader, so
        // swapping arguments at a call changes the bindings.
        builder.addDescriptorSet(set->builder);
    }
    builder.end();
    return builder.create(device);
}

std::unique_ptr<gpu::RenderPipeline>
PassBuilder::computePipeline(ShaderBlob shader, const gpu::RenderPipelineLayout* layout, ComputeGroup group) {
    // The shader object is needed only while the pipeline is created and is released on return.
    const std::unique_ptr<gpu::RenderShader> computeShader =
        device->createShader(shader.data, shader.size, "CSMain", format);
    gpu::RenderComputePipelineDesc desc;
    desc.pipelineLayout = layout;
    desc.computeShader = computeShader.get();
    desc.threadGroupSizeX = group.x;
    desc.threadGroupSizeY = group.y;
    desc.threadGroupSizeZ = group.z;
    return device->createComputePipeline(desc);
}

std::unique_ptr<gpu::RenderPipeline> PassBuilder::graphicsPipeline(ShaderBlob pixelShader,
                                                                   const gpu::RenderPipelineLayout* layout,
                                                                   const GraphicsPassState& state) {
    const std::unique_ptr<gpu::RenderShader> shader =
        device->createShader(pixelShader.data, pixelShader.size, "PSMain", format);
    gpu::RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = layout;
    desc.vertexShader = fullScreenVS.get();
    desc.pixelShader = shader.get();
    desc.primitiveTopology = gpu::RenderPrimitiveTopology::TRIANGLE_LIST;
    desc.cullMode = gpu::RenderCullMode::NONE;
    desc.frontFace = gpu::RenderFrontFace::CLOCKWISE;
    desc.depthClipEnabled = false;
    desc.depthFunction = gpu::RenderComparisonFunction::NEVER;
    // The depth test is enabled even though it passes everything, because graphics APIs drop depth
    // writes when the test is off. ALWAYS lets the shader's depth replace whatever the target
    // holds.
    if (state.writesDepth) {
        desc.depthEnabled = true;
        desc.depthWriteEnabled = true;
        desc.depthFunction = gpu::RenderComparisonFunction::ALWAYS;
        desc.depthTargetFormat = RenderTarget::depthBufferFormat();
    }
    desc.stencilFrontFace = {gpu::RenderStencilOp::KEEP, gpu::RenderStencilOp::KEEP, gpu::RenderStencilOp::KEEP,
                             gpu::RenderComparisonFunction::ALWAYS};
    desc.stencilBackFace = desc.stencilFrontFace;
    desc.multisampling = state.multisampling;
    desc.renderTargetFormat[0] = state.target;
    desc.renderTargetCount = 1;
    gpu::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    blend.renderTargetWriteMask = gpu::RenderColorWriteEnable::ALL;
    blend.blendEnabled = state.composeBlend;
    // With composeBlend, source colour 1.0 at alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4. Without
    // it, ONE and ZERO simply replace the target.
    blend.srcBlend = state.composeBlend ? gpu::RenderBlend::SRC_ALPHA : gpu::RenderBlend::ONE;
    blend.dstBlend = state.composeBlend ? gpu::RenderBlend::INV_SRC_ALPHA : gpu::RenderBlend::ZERO;
    blend.blendOp = gpu::RenderBlendOperation::ADD;
    // Alpha is not scaled by itself: source 0.25 over a stored 0.5 gives 0.25 + 0.375 = 0.625.
    blend.srcBlendAlpha = gpu::RenderBlend::ONE;
    blend.dstBlendAlpha = state.composeBlend ? gpu::RenderBlend::INV_SRC_ALPHA : gpu::RenderBlend::ZERO;
    blend.blendOpAlpha = gpu::RenderBlendOperation::ADD;
    return device->createGraphicsPipeline(desc);
}

} // namespace Lantern
