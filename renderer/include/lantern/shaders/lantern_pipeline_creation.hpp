// What every raster pipeline is made from: the ubershader's and the
// specialised shaders' pipelines differ only in the fields of this record.
#pragma once

#include <gpu/render_interface.hpp>

#include <vector>

namespace Lantern {

// Three per-vertex streams: position (four floats), texture coordinate (two)
// and colour (four), each in its own slot at offset 0.
extern const gpu::RenderInputSlot RasterInputSlots[3];
extern const gpu::RenderInputElement RasterInputElements[3];

struct PipelineCreation {
    gpu::RenderDevice* device = nullptr;
    const gpu::RenderPipelineLayout* pipelineLayout = nullptr;
    const gpu::RenderShader* vertexShader = nullptr;
    const gpu::RenderShader* pixelShader = nullptr;
    // Blend with the framebuffer through the pixel shader's second output.
    bool alphaBlend = false;
    // Cull front-facing triangles.
    bool culling = false;
    // No near-plane clipping.
    bool NoN = false;
    bool zCmp = false;
    bool zUpd = false;
    // Add the pixel's coverage onto the framebuffer's alpha.
    bool cvgAdd = false;
    bool usesHDR = false;
    std::vector<gpu::RenderSpecConstant> specConstants;
    gpu::RenderMultisampling multisampling = {1, {}, false};
};

// The pipeline description of a record: everything but the blending is
// shared by every raster pipeline, the post-blend passes included.
gpu::RenderGraphicsPipelineDesc describeRasterPipeline(const PipelineCreation& creation);

} // namespace Lantern
