/*
 * Translates a PipelineCreation into the graphics pipeline description used for raster draws, and
 * creates the pipeline from it. The vertex layout, target formats and stencil state are the same
 * kind for every pipeline, while culling, depth, blending and specialisation constants follow the
 * fields of the creation record. The description points into that record, so the record must stay
 * alive until the device call returns.
 */
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/shaders/lantern_pipeline_creation.hpp"
#include "lantern/shaders/lantern_raster_shader.hpp"

namespace Lantern {

// Each attribute has its own tightly packed buffer: stride 16 is four floats and stride 8 is two.
// A changed element format needs a changed stride here.
const gpu::RenderInputSlot RasterInputSlots[3] = {
    {0, 16, gpu::RenderInputSlotClassification::PER_VERTEX_DATA},
    {1, 8, gpu::RenderInputSlotClassification::PER_VERTEX_DATA},
    {2, 16, gpu::RenderInputSlotClassification::PER_VERTEX_DATA},
};

const gpu::RenderInputElement RasterInputElements[3] = {
    {"POSITION", 0, 0, gpu::RenderFormat::R32G32B32A32_FLOAT, 0, 0},
    {"TEXCOORD", 0, 1, gpu::RenderFormat::R32G32_FLOAT, 1, 0},
    {"COLOR", 0, 2, gpu::RenderFormat::R32G32B32A32_FLOAT, 2, 0},
};

gpu::RenderGraphicsPipelineDesc describeRasterPipeline(const PipelineCreation& creation) {
    gpu::RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = creation.pipelineLayout;
    desc.vertexShader = creation.vertexShader;
    desc.pixelShader = creation.pixelShader;
    desc.primitiveTopology = gpu::RenderPrimitiveTopology::TRIANGLE_LIST;
    desc.inputSlots = RasterInputSlots;
    desc.inputSlotsCount = 3;
    desc.inputElements = RasterInputElements;
    desc.inputElementsCount = 3;
    desc.cullMode = creation.culling ? gpu::RenderCullMode::FRONT : gpu::RenderCullMode::NONE;
    // With depth clipping off, triangles are not cut at the near and far planes.
    desc.depthClipEnabled = !creation.NoN;
    // Writing depth needs the test enabled too, so zUpd alone turns it on, and the ALWAYS function
    // below then lets each pixel through.
    desc.depthEnabled = creation.zCmp || creation.zUpd;
    desc.depthFunction = creation.zCmp ? gpu::RenderComparisonFunction::LESS : gpu::RenderComparisonFunction::ALWAYS;
    desc.depthWriteEnabled = creation.zUpd;
    desc.stencilFrontFace = {gpu::RenderStencilOp::KEEP, gpu::RenderStencilOp::KEEP, gpu::RenderStencilOp::KEEP,
                             gpu::RenderComparisonFunction::ALWAYS};
    desc.stencilBackFace = desc.stencilFrontFace;
    desc.renderTargetFormat[0] = RenderTarget::colorBufferFormat(creation.usesHDR);
    desc.renderTargetCount = 1;
    desc.depthTargetFormat = RenderTarget::depthBufferFormat();
    desc.multisampling = creation.multisampling;

    gpu::RenderBlendDesc& blend = desc.renderTargetBlend[0];
    blend.renderTargetWriteMask = gpu::RenderColorWriteEnable::ALL;
    blend.srcBlend = gpu::RenderBlend::ONE;
    blend.dstBlend = gpu::RenderBlend::ZERO;
    blend.blendOp = gpu::RenderBlendOperation::ADD;
    blend.srcBlendAlpha = gpu::RenderBlend::ONE;
    blend.dstBlendAlpha = gpu::RenderBlend::ZERO;
    blend.blendOpAlpha = gpu::RenderBlendOperation::ADD;
    // The raster shader's second output is the framebuffer colour's share
    // in the blender's sum, which its first output already holds the rest
    // of.
    if (creation.alphaBlend) {
        // The result is first output + framebuffer × second output's alpha: 0.3 with a share of
        // 0.5 over 0.8 gives 0.3 + 0.4 = 0.7. Only the colour factors change, so alpha is still
        // replaced.
        blend.blendEnabled = true;
        blend.srcBlend = gpu::RenderBlend::ONE;
        blend.dstBlend = gpu::RenderBlend::SRC1_ALPHA;
    }
    // Independent of the case above: alpha becomes source plus stored, so 0.5 onto 0.25 gives
    // 0.75. If this case applies alone, colour still overwrites the target through ONE and ZERO.
    if (creation.cvgAdd) {
        blend.blendEnabled = true;
        blend.dstBlendAlpha = gpu::RenderBlend::ONE;
    }

    // Only a pointer is stored, so the vector must not be resized or destroyed before the pipeline
    // is created.
    desc.specConstants = creation.specConstants.data();
    desc.specConstantsCount = uint32_t(creation.specConstants.size());
    return desc;
}

std::unique_ptr<gpu::RenderPipeline> RasterShader::createPipeline(const PipelineCreation& creation) {
    return creation.device->createGraphicsPipeline(describeRasterPipeline(creation));
}

} // namespace Lantern
