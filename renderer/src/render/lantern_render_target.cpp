/*
 * Owns the GPU textures behind one colour or depth render target and records the commands that
 * clear, fill and resolve them. resize, setupColor or setupDepth must create the textures before
 * any drawing method runs, and growing replaces them all. Framebuffers, descriptor sets and the
 * dummy colour texture are built on first use and dropped together with the textures they point
 * at. Drawing methods write to the main texture and set needsResolve; resolveTarget later turns a
 * multisampled colour texture into the single-sampled one that the getters prefer. Commands are
 * only recorded on the worker's list, so nothing runs until that list is submitted.
 */
#include "lantern/render/lantern_render_target.hpp"

#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/interop/interop_constant_blocks.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace Lantern {

namespace {

// A null colour gives zero attachments rather than one null entry. The descriptor holds the
// address of the color parameter, which stays valid through the createFramebuffer call.
std::unique_ptr<gpu::RenderFramebuffer> createFramebuffer(gpu::RenderDevice* device, const gpu::RenderTexture* color,
                                                          const gpu::RenderTexture* depth) {
    gpu::RenderFramebufferDesc desc;
    desc.colorAttachments = &color;
    desc.colorAttachmentsCount = color != nullptr ? 1 : 0;
    desc.depthAttachment = depth;
    return device->createFramebuffer(desc);
}

// Records only the viewport, the scissor and an empty vertex input. The caller still has to bind a
// pipeline and issue the three-vertex draw.
void drawFullScreenTriangle(gpu::RenderCommandList* list, float x, float y, float width, float height) {
    const gpu::RenderViewport viewport = {x, y, width, height, 0.0f, 1.0f};
    // Rounding outwards keeps partly covered edge pixels inside the scissor: x 0.5 with width 2
    // gives 0 to 3.
    const gpu::RenderRect scissor = {int32_t(std::floor(x)), int32_t(std::floor(y)), int32_t(std::ceil(x + width)),
                                     int32_t(std::ceil(y + height))};
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    list->setViewports(&viewport);
    list->setScissors(&scissor);
}

} // namespace

RenderTarget::RenderTarget(uint32_t address_, Framebuffer::Type type_, const gpu::RenderMultisampling& multisampling_,
                           bool usesHDR_)
    : multisampling(multisampling_), address(address_), type(type_), usesHDR(usesHDR_) {}

RenderTarget::~RenderTarget() {
    writeDescriptorSet.reset();
    boxFilterDescriptorSet.reset();
    textureResolveDescriptorSet.reset();
    tileCopyDescriptorSet.reset();
    targetCopyDescriptorSet.reset();
    releaseTextures();
}

// Descriptor sets and framebuffers go first, then views, then textures, so that nothing is freed
// while another object here still refers to it. Width, height and format keep their old values
// until createTexture overwrites them.
void RenderTarget::releaseTextures() {
    targetCopyDescriptorSet.reset();
    tileCopyDescriptorSet.reset();
    textureResolveDescriptorSet.reset();
    boxFilterDescriptorSet.reset();
    writeDescriptorSet.reset();
    targetFramebuffer.reset();
    resolveFramebuffer.reset();
    textureView.reset();
    resolvedTextureView.reset();
    texture.reset();
    resolvedTexture.reset();
    downsampledTexture.reset();
    dummyTexture.reset();
}

// Only grows, and each side keeps its larger value: a 640x480 target asked for 320x960 becomes
// 640x960. True means the textures were replaced; the old pixels are not carried over, so a caller
// that needs them must write them again.
bool RenderTarget::resize(RenderWorker* worker, uint32_t newWidth, uint32_t newHeight) {
    if (width >= newWidth && height >= newHeight) {
        return false;
    }
    const uint32_t grownWidth = std::max(width, newWidth);
    const uint32_t grownHeight = std::max(height, newHeight);
    if (type == Framebuffer::Type::Depth) {
        setupDepth(worker, grownWidth, grownHeight);
    } else {
        setupColor(worker, grownWidth, grownHeight);
    }
    return true;
}

// Shared by colour and depth setup. Everything built on the old texture is released first, because
// the cached framebuffers and descriptor sets would otherwise keep pointing at it.
void RenderTarget::createTexture(RenderWorker* worker, uint32_t textureWidth, uint32_t textureHeight, bool depth) {
    releaseTextures();
    width = textureWidth;
    height = textureHeight;
    // Zero marks that no downsampled texture exists, as releaseTextures has just dropped it.
    // downsampleTarget compares against this value to decide whether to rebuild.
    downsampledMultiplier = 0;
    format = depth ? depthBufferFormat() : colorBufferFormat(usesHDR);

    // These are the values clearColorTarget and clearDepthTarget clear with; Direct3D 12 clears
    // fastest when the two agree. The local must outlive both createTexture calls below, since
    // desc keeps its address.
    gpu::RenderClearValue clearValue;
    clearValue.format = format;
    clearValue.color = {0.0f, 0.0f, 0.0f, 1.0f};
    clearValue.depth = 1.0f;
    gpu::RenderTextureDesc desc = texture2DDesc(
        width, height, format, depth ? gpu::RenderTextureFlag::DEPTH_TARGET : gpu::RenderTextureFlag::RENDER_TARGET);
    desc.multisampling = multisampling;
    desc.optimizedClearValue = &clearValue;
    texture = worker->device->createTexture(desc);
    textureView = texture->createTextureView(wholeTextureView(format));
    texture->setName((depth ? "Render Target Depth #" : "Render Target Color #") + std::to_string(address));
    // Goes up each time the texture is replaced, so a holder of an older number can tell that its
    // framebuffers were built on a texture that is gone.
    generation++;

    // Depth never gets a resolved texture. resolveTarget therefore returns early for a depth
    // target, and the getters hand out its main texture even when that is multisampled.
    if (!depth && multisampling.sampleCount >= 2) {
        // Reusing the descriptor keeps size, format and flags equal to the source, as a resolve
        // needs; only the sample settings go back to a single sample.
        desc.multisampling = gpu::RenderMultisampling();
        desc.multisampling.sampleCount = 1;
        resolvedTexture = worker->device->createTexture(desc);
        resolvedTextureView = resolvedTexture->createTextureView(wholeTextureView(format));
        resolvedTexture->setName("Render Target Color Resolved #" + std::to_string(address));
    }
}

void RenderTarget::setupColor(RenderWorker* worker, uint32_t textureWidth, uint32_t textureHeight) {
    createTexture(worker, textureWidth, textureHeight, false);
}

void RenderTarget::setupDepth(RenderWorker* worker, uint32_t textureWidth, uint32_t textureHeight) {
    createTexture(worker, textureWidth, textureHeight, true);
}

// Gives a depth target a colour attachment to bind beside it. It shares the depth texture's size
// and sample count, because attachments of one framebuffer must agree on samples. releaseTextures
// drops it, so the next use after a resize makes one of the new size.
void RenderTarget::setupDummy(RenderWorker* worker) {
    if (dummyTexture != nullptr) {
        return;
    }
    gpu::RenderTextureDesc desc =
        texture2DDesc(width, height, colorBufferFormat(usesHDR), gpu::RenderTextureFlag::RENDER_TARGET);
    desc.multisampling = multisampling;
    dummyTexture = worker->device->createTexture(desc);
    dummyTexture->setName("Render Target Dummy");
}

void RenderTarget::setupColorFramebuffer(RenderWorker* worker) {
    if (targetFramebuffer == nullptr) {
        targetFramebuffer = createFramebuffer(worker->device, texture.get(), nullptr);
    }
}

void RenderTarget::setupResolveFramebuffer(RenderWorker* worker) {
    if (resolveFramebuffer == nullptr) {
        resolveFramebuffer = createFramebuffer(worker->device, resolvedTexture.get(), nullptr);
    }
}

// The dummy must exist before the framebuffer that attaches it is created. Callers also rely on it
// being there for their barriers.
void RenderTarget::setupDepthFramebuffer(RenderWorker* worker) {
    setupDummy(worker);
    if (targetFramebuffer == nullptr) {
        targetFramebuffer = createFramebuffer(worker->device, dummyTexture.get(), texture.get());
    }
}

// Does nothing if no draw or clear has happened since the last resolve, or if there is no resolved
// texture to write. In that second case needsResolve stays set.
void RenderTarget::resolveTarget(RenderWorker* worker, const ShaderLibrary* shaderLibrary) {
    if (!needsResolve || resolvedTexture == nullptr) {
        return;
    }
    gpu::RenderCommandList* list = worker->commandList.get();
    if (shaderLibrary->usesHardwareResolve) {
        const gpu::RenderTextureBarrier barriers[] = {
            {texture.get(), gpu::RenderTextureLayout::RESOLVE_SOURCE},
            {resolvedTexture.get(), gpu::RenderTextureLayout::RESOLVE_DEST},
        };
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, barriers, 2);
        list->resolveTexture(resolvedTexture.get(), texture.get());
    } else {
        const gpu::RenderTextureBarrier barriers[] = {
            {texture.get(), gpu::RenderTextureLayout::SHADER_READ},
            {resolvedTexture.get(), gpu::RenderTextureLayout::COLOR_WRITE},
        };
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 2);
        // The set binds this target's own multisampled texture and is dropped with it, so it can
        // be reused until then. resolveFromTarget shares the same set when this target is its
        // source.
        if (textureResolveDescriptorSet == nullptr) {
            textureResolveDescriptorSet = std::make_unique<TextureCopyDescriptorSet>(worker->device);
            textureResolveDescriptorSet->get()->setTexture(textureResolveDescriptorSet->gInput, texture.get(),
                                                           gpu::RenderTextureLayout::SHADER_READ, textureView.get());
        }
        recordRasterResolve(worker, textureResolveDescriptorSet.get(), 0, 0, width, height, shaderLibrary);
    }
    needsResolve = false;
}

// The set supplies the source and this object the destination: its resolved texture if it has one,
// else its main texture, which is the one resolveFromTarget prepares for writing. The caller must
// already have recorded the barriers for both sides.
void RenderTarget::recordRasterResolve(RenderWorker* worker, const TextureCopyDescriptorSet* set, uint32_t x,
                                       uint32_t y, uint32_t resolveWidth, uint32_t resolveHeight,
                                       const ShaderLibrary* shaderLibrary) {
    gpu::RenderCommandList* list = worker->commandList.get();
    if (resolvedTexture != nullptr) {
        setupResolveFramebuffer(worker);
        list->setFramebuffer(resolveFramebuffer.get());
    } else {
        setupColorFramebuffer(worker);
        list->setFramebuffer(targetFramebuffer.get());
    }
    const ShaderRecord& pass = shaderLibrary->textureResolve;
    list->setPipeline(pass.pipeline.get());
    list->setGraphicsPipelineLayout(pass.pipelineLayout.get());
    drawFullScreenTriangle(list, float(x), float(y), float(resolveWidth), float(resolveHeight));
    list->setGraphicsDescriptorSet(set->get(), 0);
    const float rect[4] = {float(x), float(y), float(resolveWidth), float(resolveHeight)};
    list->setGraphicsPushConstants(0, rect);
    list->drawInstanced(3, 1, 0, 0);
}

void RenderTarget::copyFromChanges(RenderWorker* worker, const FramebufferChange& change, uint32_t changeWidth,
                                   uint32_t changeHeight, uint32_t rowStart, const ShaderLibrary* shaderLibrary) {
    gpu::RenderCommandList* list = worker->commandList.get();
    // Judged by the format that createTexture stored, so the target must have its textures before
    // changes are drawn into it.
    const bool depth = format == depthBufferFormat();
    std::vector<gpu::RenderTextureBarrier> barriers;
    if (depth) {
        setupDepthFramebuffer(worker);
        barriers.push_back({texture.get(), gpu::RenderTextureLayout::DEPTH_WRITE});
        barriers.push_back({dummyTexture.get(), gpu::RenderTextureLayout::COLOR_WRITE});
    } else {
        setupColorFramebuffer(worker);
        barriers.push_back({texture.get(), gpu::RenderTextureLayout::COLOR_WRITE});
    }
    barriers.push_back({change.pixelTexture.get(), gpu::RenderTextureLayout::SHADER_READ});
    barriers.push_back({change.booleanTexture.get(), gpu::RenderTextureLayout::SHADER_READ});
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers.data(), uint32_t(barriers.size()));
    list->setFramebuffer(targetFramebuffer.get());

    // The console image keeps its aspect: the larger scale is centred.
    const float sx = resolutionScale.x;
    const float sy = resolutionScale.y;
    const float w = float(changeWidth);
    const float h = float(changeHeight);
    // The smaller scale sizes the image and half of the spare space goes before it. With scales 4
    // and 3 and a 320 pixel wide change, the image is 960 wide and starts at x 160, which leaves
    // 160 on the right of the 1280 pixels. In the other case the same offset is added below the
    // scaled rowStart.
    if (sx <= sy) {
        drawFullScreenTriangle(list, 0.0f, sy * float(rowStart) + (sy - sx) * h / 2.0f, sx * w, sx * h);
    } else {
        drawFullScreenTriangle(list, (sx - sy) * w / 2.0f, sy * float(rowStart), sy * w, sy * h);
    }
    const ShaderRecord& pass = depth ? shaderLibrary->fbChangesDrawDepth : shaderLibrary->fbChangesDrawColor;
    list->setPipeline(pass.pipeline.get());
    list->setGraphicsPipelineLayout(pass.pipelineLayout.get());
    const interop::FbChangesDrawCommonCB constants = {{int32_t(changeWidth), int32_t(changeHeight)}};
    list->setGraphicsPushConstants(0, &constants);
    list->setGraphicsDescriptorSet(change.drawSet->get(), 0);
    list->drawInstanced(3, 1, 0, 0);
    needsResolve = true;
}

void RenderTarget::clearColorTarget(RenderWorker* worker) {
    setupColorFramebuffer(worker);
    gpu::RenderCommandList* list = worker->commandList.get();
    const gpu::RenderTextureBarrier barrier = {texture.get(), gpu::RenderTextureLayout::COLOR_WRITE};
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
    list->setFramebuffer(targetFramebuffer.get());
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
    needsResolve = true;
}

// Only depth is cleared, but the dummy is bound as the colour attachment, so it needs its writable
// layout as well.
void RenderTarget::clearDepthTarget(RenderWorker* worker) {
    setupDepthFramebuffer(worker);
    gpu::RenderCommandList* list = worker->commandList.get();
    const gpu::RenderTextureBarrier barriers[] = {
        {texture.get(), gpu::RenderTextureLayout::DEPTH_WRITE},
        {dummyTexture.get(), gpu::RenderTextureLayout::COLOR_WRITE},
    };
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 2);
    list->setFramebuffer(targetFramebuffer.get());
    list->clearDepthStencil(true, false, 1.0f);
    needsResolve = true;
}

// Does not look at needsResolve, so call resolveTarget first or the pixels may be out of date. The
// target keeps ownership, and the pointer dies when the textures are replaced.
gpu::RenderTexture* RenderTarget::getResolvedTexture() const {
    return resolvedTexture != nullptr ? resolvedTexture.get() : texture.get();
}

// Tests the texture, not the view, so both getters pick from the same pair.
gpu::RenderTextureView* RenderTarget::getResolvedTextureView() const {
    return resolvedTexture != nullptr ? resolvedTextureView.get() : textureView.get();
}

} // namespace Lantern
