/*
 * Moves pixels between render targets: shader copies between colour and depth, a multisample
 * resolve from one target into another, and a box filter that shrinks a target in a compute pass.
 * Descriptor sets that read a source are cached on that source, so repeated copies reuse them and
 * they go away when its textures are replaced. A copy sets needsResolve on its destination, and
 * downsampleTarget resolves before it filters. The work is recorded on the worker's command list
 * in the order of the calls.
 */
#include "lantern/render/lantern_render_target.hpp"

#include "lantern/interop/interop_constant_blocks.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <algorithm>
#include <vector>

namespace Lantern {

// The destination type alone picks the pass: a depth target reads the source as colour, and a
// colour target reads it as depth. The source must therefore be of the opposite type. Its sample
// count then selects the MS variant.
void RenderTarget::copyFromTarget(RenderWorker* worker, RenderTarget* src, uint32_t x, uint32_t y, uint32_t copyWidth,
                                  uint32_t copyHeight, const ShaderLibrary* shaderLibrary) {
    // An empty area, or a target that holds no texture yet, has nothing to
    // copy.
    if (copyWidth == 0 || copyHeight == 0 || src->isEmpty() || isEmpty()) {
        return;
    }
    const bool multisampledSource = src->multisampling.sampleCount > 1;
    const bool toDepth = type == Framebuffer::Type::Depth;
    // Kept per thread so its storage is reused between calls. The clear matters, since entries
    // from the last call name textures that may no longer exist.
    thread_local std::vector<gpu::RenderTextureBarrier> barriers;
    barriers.clear();
    const ShaderRecord* pass = nullptr;
    if (toDepth) {
        pass = multisampledSource ? &shaderLibrary->rtCopyColorToDepthMS : &shaderLibrary->rtCopyColorToDepth;
        // Also creates the dummy texture, which the second barrier below dereferences.
        setupDepthFramebuffer(worker);
        barriers.push_back({texture.get(), gpu::RenderTextureLayout::DEPTH_WRITE});
        barriers.push_back({dummyTexture.get(), gpu::RenderTextureLayout::COLOR_WRITE});
    } else {
        pass = multisampledSource ? &shaderLibrary->rtCopyDepthToColorMS : &shaderLibrary->rtCopyDepthToColor;
        setupColorFramebuffer(worker);
        barriers.push_back({texture.get(), gpu::RenderTextureLayout::COLOR_WRITE});
    }
    // Stored on the source because it binds the source's texture; the source's releaseTextures
    // drops both together.
    if (src->targetCopyDescriptorSet == nullptr) {
        src->targetCopyDescriptorSet = std::make_unique<RenderTargetCopyDescriptorSet>(worker->device);
        src->targetCopyDescriptorSet->get()->setTexture(src->targetCopyDescriptorSet->gInput, src->texture.get(),
                                                        gpu::RenderTextureLayout::SHADER_READ, src->textureView.get());
    }
    barriers.push_back({src->texture.get(), gpu::RenderTextureLayout::SHADER_READ});

    gpu::RenderCommandList* list = worker->commandList.get();
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers.data(), uint32_t(barriers.size()));
    list->setFramebuffer(targetFramebuffer.get());
    // The area is in destination pixels and its right and bottom edges are exclusive: x 64 with
    // width 128 covers 64 to 191.
    const gpu::RenderViewport viewport = {float(x), float(y), float(copyWidth), float(copyHeight), 0.0f, 1.0f};
    const gpu::RenderRect scissor = {int32_t(x), int32_t(y), int32_t(x + copyWidth), int32_t(y + copyHeight)};
    list->setViewports(&viewport);
    list->setScissors(&scissor);
    list->setPipeline(pass->pipeline.get());
    list->setGraphicsPipelineLayout(pass->pipelineLayout.get());
    list->setGraphicsDescriptorSet(src->targetCopyDescriptorSet->get(), 0);
    const uint32_t hdr = usesHDR ? 1 : 0;
    list->setGraphicsPushConstants(0, &hdr);
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    list->drawInstanced(3, 1, 0, 0);
    needsResolve = true;
}

// Resolves the source's main texture straight into this target's main texture, without going
// through the source's own resolved texture or its needsResolve flag.
void RenderTarget::resolveFromTarget(RenderWorker* worker, RenderTarget* src, const ShaderLibrary* shaderLibrary) {
    // Limited to the area both targets have: 640x480 into 1280x240 resolves 640x240.
    const gpu::RenderRect region = {0, 0, int32_t(std::min(src->width, width)), int32_t(std::min(src->height, height))};
    gpu::RenderCommandList* list = worker->commandList.get();
    // Resolving a region with a chosen mode needs its own device capability, so this asks for more
    // than resolveTarget does before it leaves the shader path.
    if (shaderLibrary->usesHardwareResolve && worker->device->getCapabilities().resolveModes) {
        const gpu::RenderTextureBarrier barriers[] = {
            {src->texture.get(), gpu::RenderTextureLayout::RESOLVE_SOURCE},
            {texture.get(), gpu::RenderTextureLayout::RESOLVE_DEST},
        };
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, barriers, 2);
        list->resolveTextureRegion(texture.get(), 0, 0, src->texture.get(), &region, gpu::RenderResolveMode::AVERAGE);
    } else {
        const gpu::RenderTextureBarrier barriers[] = {
            {src->texture.get(), gpu::RenderTextureLayout::SHADER_READ},
            {texture.get(), gpu::RenderTextureLayout::COLOR_WRITE},
        };
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 2);
        if (src->textureResolveDescriptorSet == nullptr) {
            src->textureResolveDescriptorSet = std::make_unique<TextureCopyDescriptorSet>(worker->device);
            src->textureResolveDescriptorSet->get()->setTexture(
                src->textureResolveDescriptorSet->gInput, src->texture.get(), gpu::RenderTextureLayout::SHADER_READ,
                src->textureView.get());
        }
        // The region starts at 0, 0, so its right and bottom edges double as width and height.
        recordRasterResolve(worker, src->textureResolveDescriptorSet.get(), 0, 0, uint32_t(region.right),
                            uint32_t(region.bottom), shaderLibrary);
    }
    // The pixels keep the source's scale and alignment, so these values must travel with them. A
    // later downsample here would otherwise use the wrong block size or offset.
    resolutionScale = src->resolutionScale;
    downsampleMultiplier = src->downsampleMultiplier;
    boxFilterMisalignment = src->boxFilterMisalignment;
}

// The resolve has to come first, because the filter reads the resolved texture when there is one.
void RenderTarget::downsampleTarget(RenderWorker* worker, const ShaderLibrary* shaderLibrary) {
    resolveTarget(worker, shaderLibrary);
    // A new multiplier makes the old output the wrong size. A new target size needs no check, as
    // createTexture already drops this texture and zeroes the stored multiplier.
    if (downsampledMultiplier != uint32_t(downsampleMultiplier)) {
        downsampledTexture.reset();
        downsampledMultiplier = 0;
    }
    const uint32_t m = uint32_t(downsampleMultiplier);
    // Division drops the remainder but never yields an empty texture: width 1283 with multiplier 2
    // gives 641, and width 3 with multiplier 4 gives 1.
    const uint32_t downWidth = width < m ? 1 : width / m;
    const uint32_t downHeight = height < m ? 1 : height / m;
    if (downsampledTexture == nullptr) {
        const gpu::RenderTextureDesc desc =
            texture2DDesc(downWidth, downHeight, colorBufferFormat(usesHDR),
                          gpu::RenderTextureFlag::STORAGE | gpu::RenderTextureFlag::UNORDERED_ACCESS);
        downsampledTexture = worker->device->createTexture(desc);
        downsampledTexture->setName("Render Target Downsampled");
        downsampledMultiplier = m;
    }
    if (boxFilterDescriptorSet == nullptr) {
        boxFilterDescriptorSet = std::make_unique<BoxFilterDescriptorSet>(worker->device);
    }
    gpu::RenderDescriptorSet* set = boxFilterDescriptorSet->get();
    // Both bindings are written on each call, since the set outlives a downsampled texture that is
    // rebuilt for another multiplier.
    set->setTexture(boxFilterDescriptorSet->gInput, getResolvedTexture(), gpu::RenderTextureLayout::SHADER_READ,
                    getResolvedTextureView());
    set->setTexture(boxFilterDescriptorSet->gOutput, downsampledTexture.get(), gpu::RenderTextureLayout::GENERAL);

    gpu::RenderCommandList* list = worker->commandList.get();
    const gpu::RenderTextureBarrier barriers[] = {
        {getResolvedTexture(), gpu::RenderTextureLayout::SHADER_READ},
        {downsampledTexture.get(), gpu::RenderTextureLayout::GENERAL},
    };
    list->barriers(gpu::RenderBarrierStage::COMPUTE, nullptr, 0, barriers, 2);
    list->setPipeline(shaderLibrary->boxFilter.pipeline.get());
    list->setComputePipelineLayout(shaderLibrary->boxFilter.pipelineLayout.get());
    const interop::BoxFilterCB constants = {
        {int32_t(width), int32_t(height)}, {int32_t(m), int32_t(m)}, {boxFilterMisalignment, 0}};
    list->setComputePushConstants(0, &constants);
    list->setComputeDescriptorSet(set, 0);
    // Rounds up so that a last partial block of 8 pixels still gets a group: 641 pixels need 81
    // groups, not 80.
    list->dispatch((downWidth + 7) / 8, (downHeight + 7) / 8, 1);
}

} // namespace Lantern
