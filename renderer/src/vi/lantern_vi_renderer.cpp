/*
 * Draws a framebuffer texture into the swap chain with the chosen filter. RenderParams::showTarget
 * can first fill in the texture and its size from a render target; render then prepares the
 * descriptor set, takes the rectangles from placement and records the draws. A split picture is
 * drawn twice, with push constants that differ only in the viewport.
 */
#include "lantern/vi/lantern_vi_renderer.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/vi/lantern_presentation_extras.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// The bytes go to the shader as they stand, so the field order and offsets have to match its push
// constants. The padding puts viewportOrigin at offset 24.
struct VideoInterfaceCB {
    float videoResolution[2];
    float textureResolution[2];
    float gamma;
    float padding;
    float viewportOrigin[2];
    float viewportSize[2];
};

static_assert(sizeof(VideoInterfaceCB) == 40);

// Both pointers are borrowed from the shader library, which has to outlive their use.
struct FilterChoice {
    const ShaderRecord* shader;
    const gpu::RenderSampler* sampler;
};

FilterChoice filterChoice(const ShaderLibrary& library, UserConfiguration::Filtering filtering) {
    const SamplerLibrary& samplers = library.samplerLibrary;
    switch (filtering) {
    case UserConfiguration::Filtering::Nearest:
        return {&library.videoInterfaceNearest, samplers.nearest.borderBorder.get()};
    case UserConfiguration::Filtering::Linear:
        return {&library.videoInterfaceLinear, samplers.linear.borderBorder.get()};
    case UserConfiguration::Filtering::AntiAliasedPixelScaling:
        break;
    }
    // Pixel scaling and values outside the enumeration end here.
    return {&library.videoInterfacePixel, samplers.linear.borderBorder.get()};
}

} // namespace

void VIRenderer::RenderParams::showTarget(RenderWorker* worker, const ShaderLibrary* library, RenderTarget& target) {
    resolutionScale = target.resolutionScale;
    // A multiplier below 1 counts as 1, which takes the plain resolve path.
    downsamplingScale = uint32_t(std::max(target.downsampleMultiplier, 1));
    if (downsamplingScale < 2) {
        target.resolveTarget(worker, library);
        texture = target.getResolvedTexture();
        textureResolution = {target.width, target.height};
    } else {
        target.downsampleTarget(worker, library);
        texture = target.downsampledTexture.get();
        // Whole-number division: a 640 x 480 target with a multiplier of 2 gives 320 x 240.
        textureResolution = {target.width / downsamplingScale, target.height / downsamplingScale};
    }
}

void VIRenderer::render(const RenderParams& params) {
    const FilterChoice choice = filterChoice(*params.shaderLibrary, params.filtering);
    // The sampler is given when the set is built, so another sampler needs a new set. Linear and
    // pixel scaling share one, and switching between them keeps the set.
    if (descriptorSet == nullptr || descriptorSetSampler != choice.sampler) {
        descriptorSet = std::make_unique<VideoInterfaceDescriptorSet>(choice.sampler, params.device);
        descriptorSetSampler = choice.sampler;
    }
    descriptorSet->get()->setTexture(descriptorSet->gInput, params.texture, gpu::RenderTextureLayout::SHADER_READ);

    const Placement placed = placement(params, quarn_edge_trim_px.load(), quarn_tall_aspect_on.load());
    if (placed.empty && !placed.split) {
        return;
    }

    VideoInterfaceCB constants = {};
    const float textureWidth = float(params.textureResolution.x);
    const float textureHeight = float(params.textureResolution.y);
    constants.textureResolution[0] = textureWidth;
    constants.textureResolution[1] = textureHeight;
    if (params.useCustomViewport || params.vi == nullptr) {
        constants.videoResolution[0] = textureWidth;
        constants.videoResolution[1] = textureHeight;
        constants.gamma = 1.0f;
    } else {
        const VI::Size size = params.vi->fbSize();
        const float downsampling = float(std::max(params.downsamplingScale, 1u));
        // The VI size is brought to the texture's scale: 320 x 240 at scale 4 with downsampling 2
        // gives 640 x 480.
        constants.videoResolution[0] = float(size.width) * params.resolutionScale.x / downsampling;
        constants.videoResolution[1] = float(size.height) * params.resolutionScale.y / downsampling;
        constants.gamma = params.vi->gamma();
    }

    gpu::RenderCommandList* list = params.commandList;
    list->setPipeline(choice.shader->pipeline.get());
    list->setGraphicsPipelineLayout(choice.shader->pipelineLayout.get());
    list->setGraphicsDescriptorSet(descriptorSet->get(), 0);
    // No vertex buffer is bound; the vertex shader has to make the three corners of one triangle
    // from the vertex index.
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    const auto draw = [&](const gpu::RenderViewport& viewport, const gpu::RenderRect& scissor) {
        constants.viewportOrigin[0] = viewport.x;
        constants.viewportOrigin[1] = viewport.y;
        constants.viewportSize[0] = viewport.width;
        constants.viewportSize[1] = viewport.height;
        // The constants are pushed again for each draw because the viewport in them changes
        // between the two halves.
        list->setGraphicsPushConstants(0, &constants);
        list->setViewports(&viewport);
        list->setScissors(&scissor);
        list->drawInstanced(3, 1, 0, 0);
    };
    if (placed.split) {
        draw(placed.upperViewport, placed.upperScissor);
    }
    if (!placed.empty) {
        draw(placed.viewport, placed.scissor);
    }
}

} // namespace Lantern
