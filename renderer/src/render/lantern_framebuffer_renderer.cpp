/*
 * Turns lists of draw, clear and depth-test instances into GPU commands. In a frame,
 * resetFramebuffers() empties the lists, endFramebuffers() uploads the render indices and frame
 * parameters and points the descriptor sets at the current buffers, recordSetup() records the
 * copies and compute work, and recordFramebuffer() then walks the scenes of one framebuffer.
 * waitForUploaders() must return before the recorded list is executed. Throughout a framebuffer, a
 * depthReadMode flag is handed from method to method and has to match the depth target's layout,
 * the bound framebuffer and descriptor set 3.
 */
#include "lantern/render/lantern_framebuffer_renderer.hpp"

#include "lantern/render/lantern_fast_filter.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/render/lantern_vertex_processor.hpp"
#include "lantern/shaders/lantern_pipeline_creation.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern_vertex_pass.hpp"

namespace Lantern {

namespace {

// The sample count is fixed when the texture is created, so a change of multisampling needs a new
// dummy.
std::unique_ptr<gpu::RenderTexture> dummyTexture(gpu::RenderDevice* device, gpu::RenderFormat format,
                                                 gpu::RenderTextureFlags flags,
                                                 const gpu::RenderMultisampling& multisampling, const char* name) {
    gpu::RenderTextureDesc desc = texture2DDesc(4, 4, format, flags);
    desc.multisampling = multisampling;
    auto texture = device->createTexture(desc);
    texture->setName(name);
    return texture;
}

// Inverted rectangles count as empty too: left 10 with right 10 or right 5 covers no pixel.
bool emptyRect(const gpu::RenderRect& r) { return r.left >= r.right || r.top >= r.bottom; }

bool sameRect(const gpu::RenderRect& a, const gpu::RenderRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What a scene's walk last set, so that unchanged state is not set again.
struct BoundState {
    // None matches no drawable type, so the first draw after a reset of this state sets its vertex
    // buffers whatever its kind.
    InstanceDrawCall::Type geometry = InstanceDrawCall::Type::None;
    bool testedIndices = false;
    bool scissorSet = false;
    gpu::RenderRect scissor;
    // Null likewise forces the next draw to set its pipeline.
    const gpu::RenderPipeline* pipeline = nullptr;
};

} // namespace

FramebufferRenderer::FramebufferRenderer(RenderWorker* worker, const ShaderLibrary* library)
    : uploader(std::make_unique<BufferUploader>(worker->device)),
      commonSet(std::make_unique<FramebufferRendererDescriptorCommonSet>(
          library->samplerLibrary, worker->device->getCapabilities().raytracing, worker->device)),
      shaderLibrary(library), device(worker->device) {
    const gpu::RenderDeviceCapabilities& caps = device->getCapabilities();
    // The limits come from the device, so the compact path can hold a different number of layers
    // from one device to another.
    compactTextures.capacity = caps.textureArraySize2D;
    compactTMEM.capacity = caps.textureArraySizeTMEM;
}

// Views go before the textures they look into. Resetting the uploader in this body joins its
// thread while renderIndices, frameParams and their buffers, which that thread uses, still exist.
FramebufferRenderer::~FramebufferRenderer() {
    dummyColorTextureView.reset();
    dummyDepthTextureView.reset();
    dummyColorTexture.reset();
    dummyDepthTexture.reset();
    framebuffers.clear();
    rspVertexTestZSet.reset();
    for (CompactSets& sets : compactSets) {
        sets = CompactSets();
    }
    textureSet.reset();
    commonSet.reset();
    uploader.reset();
}

void FramebufferRenderer::resetFramebuffers(RenderWorker* worker, bool viewUbershaders, float ditherNoiseStrength,
                                            const gpu::RenderMultisampling& multisampling) {
    instances.clear();
    // The uploader's thread reads this vector's memory directly, so the previous frame's
    // waitForUploaders() must have returned before it is cleared and refilled.
    renderIndices.clear();
    frameParams.viewUbershaders = viewUbershaders ? 1 : 0;
    frameParams.ditherNoiseStrength = ditherNoiseStrength;
    // Read once here, so a mode change during the frame takes effect at the next reset and the
    // draws of one frame agree.
    const int fastFilter = fastFilterModeNow();
    frameParams.fastFilter = (fastFilter == 1 || fastFilter == 2) ? uint32_t(fastFilter) : 0;
    // Only the count goes back to zero; the entries of framebuffers stay allocated.
    framebufferCount = 0;
    // True on the first call and after updateMultisampling(), which drops the dummies so that they
    // are rebuilt here with the new sample count.
    if (dummyColorTexture == nullptr) {
        const gpu::RenderFormat format = RenderTarget::colorBufferFormat(shaderLibrary->usesHDR);
        dummyColorTexture = dummyTexture(worker->device, format, gpu::RenderTextureFlag::RENDER_TARGET, multisampling,
                                         "Framebuffer Renderer Color Dummy");
        dummyColorTextureView = dummyColorTexture->createTextureView(wholeTextureView(format));
        // A new texture has no usable layout yet; the cleared flag makes recordSetup() transition
        // it once.
        dummyColorReady = false;
    }
    if (dummyDepthTexture == nullptr) {
        const gpu::RenderFormat format = RenderTarget::depthBufferFormat();
        dummyDepthTexture = dummyTexture(worker->device, format, gpu::RenderTextureFlag::DEPTH_TARGET, multisampling,
                                         "Framebuffer Renderer Depth Dummy");
        dummyDepthTextureView = dummyDepthTexture->createTextureView(wholeTextureView(format));
        dummyDepthReady = false;
    }
}

// The ready flags can stay as they are, because resetFramebuffers() clears them when it creates
// the textures again. It has to run before the dummies are used.
void FramebufferRenderer::updateMultisampling() {
    dummyColorTextureView.reset();
    dummyDepthTextureView.reset();
    dummyColorTexture.reset();
    dummyDepthTexture.reset();
}

void FramebufferRenderer::endFramebuffers(RenderWorker* worker, const DrawBuffers* drawBuffers,
                                          const OutputBuffers* outputBuffers) {
    std::vector<BufferUploader::Upload> uploads(2);
    // The upload keeps a pointer into the vector, so nothing may be added to renderIndices from
    // here until the uploader has finished. With no indices at all, the first submit still creates
    // a 256-byte buffer, which leaves something to bind.
    uploads[0].data = renderIndices.data();
    uploads[0].endIndex = renderIndices.size();
    uploads[0].stride = sizeof(interop::RenderIndices);
    uploads[0].bufferFlags = gpu::RenderBufferFlag::STORAGE;
    uploads[0].bufferPair = &renderIndicesBuffer;
    uploads[1].data = &frameParams;
    uploads[1].endIndex = 1;
    uploads[1].stride = sizeof(frameParams);
    uploads[1].bufferFlags = gpu::RenderBufferFlag::CONSTANT;
    uploads[1].bufferPair = &frameParamsBuffer;
    // This has to come before the descriptor updates: submit() may replace the device buffers, and
    // the sets would otherwise keep pointing at the old ones.
    uploader->submit(worker, uploads);
    updateShaderDescriptorSet(worker, drawBuffers, outputBuffers);
    updateRSPVertexTestZSet(drawBuffers, outputBuffers);
}

void FramebufferRenderer::updateShaderDescriptorSet(RenderWorker* worker, const DrawBuffers* drawBuffers,
                                                    const OutputBuffers*) {
    if (compact()) {
        updateCompactSets(worker);
    } else {
        updateFullTextureSet();
    }
    const DrawBuffers& draw = *drawBuffers;
    gpu::RenderDescriptorSet* set = commonSet->get();
    // Written again on each call, as any of these buffers may have been reallocated since the last
    // one.
    set->setBuffer(commonSet->frameParams, frameParamsBuffer.deviceBuffer.get(), sizeof(frameParams));
    bindStructured(set, commonSet->rdpParams, draw[DrawBufferSlot::RDPParams].deviceBuffer.get(), 128);
    bindStructured(set, commonSet->rdpTiles, draw[DrawBufferSlot::RDPTiles].deviceBuffer.get(), 64);
    bindStructured(set, commonSet->gpuTiles, draw[DrawBufferSlot::GPUTiles].deviceBuffer.get(), 52);
    bindStructured(set, commonSet->renderIndices, renderIndicesBuffer.deviceBuffer.get(), 20);
    bindStructured(set, commonSet->dynamicRenderParams, draw[DrawBufferSlot::RenderParams].deviceBuffer.get(), 20);
}

void FramebufferRenderer::updateRSPVertexTestZSet(const DrawBuffers* drawBuffers, const OutputBuffers* outputBuffers) {
    // The set is created once and kept; the bindings below are refreshed per call.
    if (rspVertexTestZSet == nullptr) {
        rspVertexTestZSet = std::make_unique<RSPVertexTestZDescriptorSet>(device);
    }
    const BufferPair& faces = (*drawBuffers)[DrawBufferSlot::FaceIndices];
    const OutputBuffer& tested = (*outputBuffers)[OutputBuffers::TestZIndices];
    const gpu::RenderBufferStructuredView stride4 = {4, 0};
    gpu::RenderDescriptorSet* set = rspVertexTestZSet->get();
    bindStructured(set, rspVertexTestZSet->screenPos, (*outputBuffers)[OutputBuffers::ScreenPos].buffer.get(), 16);
    set->setBuffer(rspVertexTestZSet->srcFaceIndices, faces.deviceBuffer.get(), faces.allocatedSize, &stride4);
    // The compute pass writes the surviving face indices here, and draws flagged FlagTestedIndices
    // later use the tested index buffer in place of the plain one.
    set->setBuffer(rspVertexTestZSet->dstFaceIndices, tested.buffer.get(), tested.allocatedSize, &stride4);
}

// The order of the phases matters. All uploaders first put their buffers into the write state,
// then record the copies. The given uploaders' buffers become readable before the two processors
// run, while this renderer's own follow after them, so the processors must not read the render
// indices or frame parameters. Either processor may be null and is then skipped.
void FramebufferRenderer::recordSetup(RenderWorker* worker, const std::vector<BufferUploader*>& uploaders,
                                      RSPProcessor* rspProcessor, VertexProcessor* vertexProcessor,
                                      const OutputBuffers* outputBuffers) {
    gpu::RenderCommandList* list = worker->commandList.get();
    const gpu::RenderBarrierStages both = gpu::RenderBarrierStage::GRAPHICS | gpu::RenderBarrierStage::COMPUTE;
    if (!dummyColorReady) {
        const gpu::RenderTextureBarrier barrier = {dummyColorTexture.get(), gpu::RenderTextureLayout::SHADER_READ};
        list->barriers(both, nullptr, 0, &barrier, 1);
        dummyColorReady = true;
    }
    if (!dummyDepthReady) {
        const gpu::RenderTextureBarrier barrier = {dummyDepthTexture.get(), gpu::RenderTextureLayout::DEPTH_READ};
        list->barriers(both, nullptr, 0, &barrier, 1);
        dummyDepthReady = true;
    }
    for (BufferUploader* given : uploaders) {
        given->commandListBeforeBarriers(worker);
    }
    uploader->commandListBeforeBarriers(worker);
    for (BufferUploader* given : uploaders) {
        given->commandListCopyResources(worker);
    }
    uploader->commandListCopyResources(worker);
    for (BufferUploader* given : uploaders) {
        given->commandListAfterBarriers(worker);
    }
    if (rspProcessor != nullptr) {
        rspProcessor->recordCommandList(worker, shaderLibrary, outputBuffers);
    }
    if (vertexProcessor != nullptr) {
        vertexProcessor->recordCommandList(worker, shaderLibrary, outputBuffers);
    }
    uploader->commandListAfterBarriers(worker);
    // Remembered for waitForUploaders(). These are plain pointers, so the uploaders must outlive
    // that call.
    setupUploaders = uploaders;
    if (!pendingBarriers.empty()) {
        list->barriers(both, nullptr, 0, pendingBarriers.data(), uint32_t(pendingBarriers.size()));
    }
}

// Waits for the CPU copies, not for the GPU. The copies recorded in recordSetup() read the upload
// buffers when the list executes, so executing it earlier could transfer stale or half-written
// data.
void FramebufferRenderer::waitForUploaders() {
    uploader->wait();
    for (BufferUploader* given : setupUploaders) {
        given->wait();
    }
}

// Colour is optional, but a depth target is required, as it is used without a check.
void FramebufferRenderer::recordFramebuffer(RenderWorker* worker, uint32_t framebufferIndex) {
    const Framebuffer& framebuffer = framebuffers[framebufferIndex];
    RenderFramebufferStorage* storage = framebuffer.storage;
    thread_local std::vector<gpu::RenderTextureBarrier> barriers;
    barriers.clear();
    if (storage->colorTarget != nullptr) {
        barriers.push_back({storage->colorTarget->texture.get(), gpu::RenderTextureLayout::COLOR_WRITE});
    }
    barriers.push_back({storage->depthTarget->texture.get(), gpu::RenderTextureLayout::DEPTH_WRITE});
    worker->commandList->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers.data(),
                                  uint32_t(barriers.size()));
    worker->commandList->setFramebuffer(storage->framebuffer.get());
    // False matches the DEPTH_WRITE barrier and the framebuffer set just above; a different start
    // value would make the first mode switch go wrong.
    bool depthReadMode = false;
    for (uint32_t sceneIndex : framebuffer.sceneOrder) {
        // A scene can end in read mode after a decal or a vertex depth test, so writing is
        // restored before the next one. The last scene's mode is left as it is, which is why this
        // method opens with explicit barriers.
        submitDepthAccess(worker, storage, false, depthReadMode);
        submitRasterScene(worker, framebuffer, framebuffer.scenes[sceneIndex], depthReadMode);
    }
}

// Switches the depth target between being written and being read by shaders, and does nothing if
// it is already in the requested mode. The layout and the bound framebuffer change together, since
// the framebuffer must agree with the layout. A true result tells the caller that set 3 no longer
// matches and has to be bound again.
bool FramebufferRenderer::submitDepthAccess(RenderWorker* worker, RenderFramebufferStorage* storage, bool requested,
                                            bool& current) {
    if (requested == current) {
        return false;
    }
    const gpu::RenderTextureBarrier barrier = {storage->depthTarget->texture.get(),
                                               requested ? gpu::RenderTextureLayout::DEPTH_READ
                                                         : gpu::RenderTextureLayout::DEPTH_WRITE};
    worker->commandList->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
    worker->commandList->setFramebuffer(requested ? storage->framebufferDepthRead.get() : storage->framebuffer.get());
    current = requested;
    return true;
}

// Restores what draws share: layout, sets and viewport. Vertex buffers, index buffer, scissor and
// pipeline are not covered and are tracked by BoundState.
void FramebufferRenderer::bindRasterState(RenderWorker* worker, const Framebuffer& framebuffer,
                                          bool depthReadMode) const {
    gpu::RenderCommandList* list = worker->commandList.get();
    list->setGraphicsPipelineLayout(rasterPipelineLayout);
    list->setGraphicsDescriptorSet(commonSet->get(), 0);
    if (compact()) {
        // The compact path has separate sets for slots 1 and 2, taken from the entry currentSet
        // selects.
        const CompactSets& sets = compactSets[currentSet];
        list->setGraphicsDescriptorSet(sets.textureSet->get(), 1);
        list->setGraphicsDescriptorSet(sets.tmemSet->get(), 2);
    } else {
        // On the full path a single set fills both slots, so the layout has the same four slots
        // either way.
        list->setGraphicsDescriptorSet(textureSet->get(), 1);
        list->setGraphicsDescriptorSet(textureSet->get(), 2);
    }
    // Must agree with the depth layout: binding the wrong set would let shaders sample depth while
    // it is in the write layout.
    list->setGraphicsDescriptorSet(depthReadMode ? framebuffer.depthReadSet->get() : framebuffer.depthWriteSet->get(),
                                   3);
    list->setViewports(&framebuffer.viewport);
}

// Walks the scene's instances in order and sets only state that differs from the last draw. The
// order must be kept, because decals and vertex depth tests read the depth left by the instances
// before them.
void FramebufferRenderer::submitRasterScene(RenderWorker* worker, const Framebuffer& framebuffer,
                                            const RasterScene& scene, bool& depthReadMode) {
    RenderFramebufferStorage* storage = framebuffer.storage;
    gpu::RenderCommandList* list = worker->commandList.get();
    const bool hasColor = storage->colorTarget != nullptr;
    // A framebuffer without colour gets none of this here, which suits clears, as they use no
    // layout, set or viewport.
    if (hasColor) {
        bindRasterState(worker, framebuffer, depthReadMode);
    }
    // Starts empty for each scene, so nothing is assumed about what an earlier scene left bound.
    BoundState state;
    for (uint32_t index : scene.instanceIndices) {
        const InstanceDrawCall& instance = instances[index];
        using Type = InstanceDrawCall::Type;
        switch (instance.type) {
        case Type::IndexedTriangles:
        case Type::RawTriangles:
        case Type::Rectangle: {
            const bool tested = (instance.flags & InstanceDrawCall::FlagTestedIndices) != 0;
            if (instance.type == Type::IndexedTriangles) {
                // Changing between plain and tested indices needs another index buffer even though
                // the geometry type stays the same.
                if (state.geometry != Type::IndexedTriangles || state.testedIndices != tested) {
                    list->setVertexBuffers(0, indexedVertexViews, 3, RasterInputSlots);
                    list->setIndexBuffer(tested ? &testedIndexView : &faceIndexView);
                    state.testedIndices = tested;
                }
            } else if (state.geometry != Type::RawTriangles && state.geometry != Type::Rectangle) {
                // Raw triangles and rectangles share these vertex buffers, so going from one to
                // the other sets nothing.
                list->setVertexBuffers(0, rawVertexViews, 3, RasterInputSlots);
                list->setIndexBuffer(nullptr);
            }
            // Recorded before the scissor test, because the buffers are already bound even if this
            // instance is then skipped.
            state.geometry = instance.type;
            if (emptyRect(instance.scissor)) {
                break;
            }
            if (instance.shaderDesc.decal()) {
                // A decal compares against existing depth in its shader, so depth has to be
                // readable. In a run of decals, only the first one pays for the barrier.
                if (submitDepthAccess(worker, storage, true, depthReadMode)) {
                    list->setGraphicsDescriptorSet(framebuffer.depthReadSet->get(), 3);
                }
            } else if (instance.shaderDesc.updatesDepth() && depthReadMode) {
                // Draws that neither are decals nor update depth stay in whatever mode is current.
                // For a decal, a draw without depth update and a draw with one, the mode changes
                // at the first and the third.
                submitDepthAccess(worker, storage, false, depthReadMode);
                list->setGraphicsDescriptorSet(framebuffer.depthWriteSet->get(), 3);
            }
            if (!state.scissorSet || !sameRect(state.scissor, instance.scissor)) {
                list->setScissors(&instance.scissor);
                state.scissor = instance.scissor;
                state.scissorSet = true;
            }
            if (state.pipeline != instance.pipeline) {
                list->setPipeline(instance.pipeline);
                state.pipeline = instance.pipeline;
            }
            interop::RasterParams params = {};
            // This is the position in instances, not in the scene's list: with instanceIndices {7,
            // 3}, the second draw pushes 3.
            params.renderIndex = index;
            params.rectangleSteps = instance.rectangleSteps;
            params.screenScale = instance.screenScale;
            params.screenOffset = instance.screenOffset;
            list->setGraphicsPushConstants(0, &params);
            // Kept as a lambda because the dither passes below repeat the same geometry.
            // indexStart counts indices for indexed triangles and vertices otherwise: 2 triangles
            // from 30 use entries 30 to 35.
            auto draw = [&] {
                if (instance.type == Type::IndexedTriangles) {
                    list->drawIndexedInstanced(instance.triangleCount * 3, 1, instance.indexStart, 0, 0);
                } else {
                    list->drawInstanced(instance.triangleCount * 3, 1, instance.indexStart, 0);
                }
            };
            draw();
            // The noise is applied by drawing the geometry again with other pipelines, reusing the
            // push constants, scissor and buffers. The negative variant needs one extra pass, the
            // normal one an add and a subtract pass, so three draws in total.
            if ((instance.flags & InstanceDrawCall::FlagDitherNoise) != 0) {
                if ((instance.flags & InstanceDrawCall::FlagDitherNoiseNegative) != 0) {
                    list->setPipeline(postBlendDitherNoiseSubNegativePipeline);
                    draw();
                } else {
                    list->setPipeline(postBlendDitherNoiseAddPipeline);
                    draw();
                    list->setPipeline(postBlendDitherNoiseSubPipeline);
                    draw();
                }
                // A dither pipeline is bound now. Without this, a following instance with the same
                // pipeline as this one would skip setPipeline and be drawn with the noise
                // pipeline.
                state.pipeline = nullptr;
            }
            break;
        }
        case Type::Clear: {
            const RenderTarget* target = hasColor ? storage->colorTarget : storage->depthTarget;
            const gpu::RenderRect& r = instance.clearRect;
            // A clear of the full target passes no rectangle at all. On a 320 by 240 target, (0,
            // 0, 320, 240) is whole, while a right edge of 319 gives one rectangle. The instance's
            // scissor plays no part.
            const bool whole =
                r.left == 0 && r.top == 0 && r.right == int32_t(target->width) && r.bottom == int32_t(target->height);
            const gpu::RenderRect* rect = whole ? nullptr : &r;
            const uint32_t rectCount = whole ? 0 : 1;
            // With a colour target the depth is left alone; without one, the first clear value is
            // the depth.
            if (hasColor) {
                const gpu::RenderColor color = {instance.clearValue[0], instance.clearValue[1], instance.clearValue[2],
                                                instance.clearValue[3]};
                list->clearColor(0, color, rect, rectCount);
            } else {
                list->clearDepthStencil(true, false, instance.clearValue[0], 0, rect, rectCount);
            }
            break;
        }
        case Type::VertexTestZ:
            recordVertexTestZ(worker, framebuffer, instance, depthReadMode);
            // The test has replaced the pipeline and possibly the framebuffer, so the next draw
            // must set its buffers, scissor and pipeline again.
            state = BoundState();
            break;
        case Type::None:
            break;
        }
    }
    // Targets are marked even if all the scene's instances were skipped.
    if (hasColor) {
        storage->colorTarget->markForResolve();
    }
    storage->depthTarget->markForResolve();
}

// The depth test of the RSP's vertices runs between the scene's draws
// against the depth drawn so far; the raster state is set again after it.
void FramebufferRenderer::recordVertexTestZ(RenderWorker* worker, const Framebuffer& framebuffer,
                                            const InstanceDrawCall& instance, bool& depthReadMode) {
    RenderFramebufferStorage* storage = framebuffer.storage;
    gpu::RenderCommandList* list = worker->commandList.get();
    // The compute shader reads the depth target, so it must leave the write layout. It stays
    // readable afterwards, until a draw that updates depth or the next scene switches it back.
    if (submitDepthAccess(worker, storage, true, depthReadMode)) {
        list->setGraphicsDescriptorSet(framebuffer.depthReadSet->get(), 3);
    }
    // The pair of barriers around the dispatch makes it wait for earlier use of the index buffer
    // and makes later draws wait for its result. Without the second one they could fetch indices
    // that are not yet written.
    gpu::RenderBufferBarrier barrier = {testedIndexBuffer, gpu::RenderBufferAccess::WRITE};
    list->barriers(gpu::RenderBarrierStage::COMPUTE, &barrier, 1, nullptr, 0);
    const RenderTarget* target = storage->colorTarget != nullptr ? storage->colorTarget : storage->depthTarget;
    // Multisampled depth needs a shader of its own, chosen by the target's sample count: 1 takes
    // the plain pass, 4 the MS one.
    const ShaderRecord& pass =
        target->multisampling.sampleCount > 1 ? shaderLibrary->rspVertexTestZMS : shaderLibrary->rspVertexTestZ;
    list->setPipeline(pass.pipeline.get());
    list->setComputePipelineLayout(pass.pipelineLayout.get());
    list->setComputePushConstants(0, &instance.testZ);
    list->setComputeDescriptorSet(rspVertexTestZSet->get(), 0);
    list->setComputeDescriptorSet(framebuffer.depthReadSet->get(), 1);
    list->dispatch(1, 1, 1);
    barrier.accessBits = gpu::RenderBufferAccess::READ;
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, &barrier, 1, nullptr, 0);
    // depthReadMode is true by now whichever way the switch above went, so this binds the read set
    // to slot 3.
    bindRasterState(worker, framebuffer, depthReadMode);
}

} // namespace Lantern
