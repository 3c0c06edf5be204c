// Recording one output frame of a game frame on the render thread: every
// workload of the frame has its draw data uploaded and its vertices
// processed, its framebuffer pairs are given render targets and turned into
// draws by the framebuffer renderer, and its command list is executed
// before the next workload's.
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_frame_processors.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/render/lantern_vertex_processor.hpp"
#include "lantern/shaders/lantern_raster_shader_cache.hpp"
#include "lantern/shaders/lantern_raster_shader_uber.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>

namespace Lantern {

namespace {

// Pairs reaching this far below the frame are tall pictures (two screens'
// worth or more), which render at half the resolution scale.
constexpr float TallPairFactor = 1.5f;
constexpr uint32_t DefaultFrameHeight = 240;

} // namespace

RenderTarget* WorkloadQueue::threadPrepareTarget(RenderWorker* worker, const RenderTargetKey& key, uint32_t width,
                                                 uint32_t height, hlslpp::float2 resolutionScale,
                                                 uint32_t downsampleMultiplier, uint32_t& scaledWidth,
                                                 uint32_t& scaledHeight) {
    SharedQueueResources& shared = *ext.sharedResources;
    RenderTarget* target = shared.renderTargetManager.get(key);
    const hlslpp::float2 fixedScale =
        RenderTarget::computeFixedResolutionScale(width, resolutionScale, downsampleMultiplier);
    uint32_t misalignX = 0;
    RenderTarget::computeScaledSize(width, height, fixedScale, scaledWidth, scaledHeight, misalignX);
    target->resolutionScale = fixedScale;
    target->downsampleMultiplier = int32_t(downsampleMultiplier);
    target->misalignX = int32_t(misalignX);
    if (target->resize(worker, scaledWidth, scaledHeight)) {
        resizedTargets.push_back(target);
        renderFramebufferManager->destroyAllWithRenderTarget(target);
    }
    return target;
}

bool WorkloadQueue::threadPreparePair(RenderWorker* worker, const RenderFrameParams& params, Workload& workload,
                                      uint32_t pairIndex, PreparedPair& prepared) {
    SharedQueueResources& shared = *ext.sharedResources;
    const WorkloadConfiguration& configuration = *params.configuration;
    const FramebufferPair& pair = workload.fbPairs[pairIndex];
    // A colour image without a pixel a row (none was set yet) takes no draw.
    if (pair.drawColorRect.isEmpty() || pair.colorImage.width == 0) {
        return false;
    }
    const uint32_t width = pair.colorImage.width;
    uint32_t height = uint32_t(std::max(pair.drawColorRect.bottom(true), 1));
    // The screen shows all of a framebuffer as wide as itself, not only the
    // rows this frame drew: its target holds the screen's height, the rows
    // below the drawing coming from console memory.
    if (width == workload.fbSize[0]) {
        height = std::max(height, workload.fbSize[1]);
    }
    Framebuffer* colorFramebuffer =
        shared.framebufferManager.get(pair.colorImage.address, pair.colorImage.siz, width, height);
    const bool usesDepth = pair.depthRead || pair.depthWrite;
    Framebuffer* depthFramebuffer = nullptr;
    if (usesDepth) {
        depthFramebuffer = shared.framebufferManager.get(pair.depthImage.address, 2, width, height);
        depthFramebuffer->usedAsDepth = true;
    }

    hlslpp::float2 resolutionScale = configuration.resolutionScale;
    uint32_t downsampleMultiplier = configuration.downsampleMultiplier;
    const uint32_t frameHeight = workload.fbSize[1] != 0 ? workload.fbSize[1] : DefaultFrameHeight;
    if (float(height) >= TallPairFactor * float(frameHeight) && float(resolutionScale.y) >= 2.0f) {
        resolutionScale = {std::max(float(resolutionScale.x) / 2.0f, 1.0f),
                           std::max(float(resolutionScale.y) / 2.0f, 1.0f)};
        downsampleMultiplier = std::max(downsampleMultiplier / 2, 1u);
    }

    const RenderTargetKey colorKey(pair.colorImage.address, width, pair.colorImage.siz, Framebuffer::Type::Color);
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    const size_t resizedBefore = resizedTargets.size();
    RenderTarget* colorTarget = threadPrepareTarget(worker, colorKey, width, height, resolutionScale,
                                                    downsampleMultiplier, targetWidth, targetHeight);
    if (resizedTargets.size() != resizedBefore) {
        targetLoads.push_back({colorTarget, colorFramebuffer, height, pair.colorImage.fmt});
    }
    RenderTarget* depthTarget = nullptr;
    RenderFramebufferKey framebufferKey;
    framebufferKey.colorTargetKey = colorKey;
    if (params.target != nullptr && colorTarget == params.target) {
        framebufferKey.discriminator = params.targetIndex + 1;
    }
    uint32_t depthWidth = 0;
    uint32_t depthHeight = 0;
    if (usesDepth) {
        framebufferKey.depthTargetKey = RenderTargetKey(pair.depthImage.address, width, 2, Framebuffer::Type::Depth);
        depthTarget = threadPrepareTarget(worker, framebufferKey.depthTargetKey, width, height, resolutionScale,
                                          downsampleMultiplier, depthWidth, depthHeight);
    } else {
        // A pair without depth still draws with a depth target bound: one
        // target shared by all of them.
        if (sharedDepthTarget == nullptr) {
            sharedDepthTarget = std::make_unique<RenderTarget>(0, Framebuffer::Type::Depth, multisampling,
                                                               shared.renderTargetManager.getUsesHDR());
        }
        depthTarget = sharedDepthTarget.get();
    }
    // Targets only grow, and an earlier pair may have grown the colour
    // target past this one's size: the depth target it draws with must be
    // as large.
    if (depthTarget->resize(worker, colorTarget->width, colorTarget->height)) {
        resizedTargets.push_back(depthTarget);
        renderFramebufferManager->destroyAllWithRenderTarget(depthTarget);
    }
    prepared = {width,       height,      targetWidth,   targetHeight, colorFramebuffer, depthFramebuffer,
                colorTarget, depthTarget, framebufferKey};
    return true;
}

bool WorkloadQueue::threadAddPair(RenderWorker* worker, const RenderFrameParams& params, Workload& workload,
                                  uint32_t pairIndex, DepthLoad* depthLoad) {
    PreparedPair prepared;
    if (!threadPreparePair(worker, params, workload, pairIndex, prepared)) {
        return false;
    }
    SharedQueueResources& shared = *ext.sharedResources;
    const WorkloadConfiguration& configuration = *params.configuration;
    const FramebufferPair& pair = workload.fbPairs[pairIndex];
    Framebuffer* colorFramebuffer = prepared.colorFramebuffer;
    colorFramebuffer->lastWriteRect = pair.drawColorRect;
    colorFramebuffer->lastWriteType = Framebuffer::Type::Color;
    colorFramebuffer->lastWriteFmt = pair.colorImage.fmt;
    colorFramebuffer->lastWriteTimestamp = shared.framebufferManager.nextWriteTimestamp();
    Framebuffer* depthFramebuffer = prepared.depthFramebuffer;
    if (depthLoad != nullptr && depthFramebuffer != nullptr) {
        // A depth image an earlier pair drew as a colour image (its clear
        // by fill rectangles) holds that picture in the colour target: the
        // depth target takes it before this pair tests against it. The
        // image is then last written as depth where it was copied or drawn.
        *depthLoad = {prepared.depthTarget,
                      findPendingWrite(shared.renderTargetManager, *depthFramebuffer, Framebuffer::Type::Depth)};
        const bool wasColor = depthFramebuffer->lastWriteType == Framebuffer::Type::Color;
        if (wasColor || pair.depthWrite) {
            FixedRect written = pair.drawDepthRect;
            if (wasColor) {
                written.merge(depthFramebuffer->lastWriteRect);
            }
            depthFramebuffer->lastWriteRect = written;
            depthFramebuffer->lastWriteType = Framebuffer::Type::Depth;
            depthFramebuffer->lastWriteFmt = Framebuffer::DepthWriteFmt;
            depthFramebuffer->lastWriteTimestamp = colorFramebuffer->lastWriteTimestamp;
        }
    }

    FramebufferRenderer::DrawParams draw;
    draw.worker = worker;
    draw.storage = renderFramebufferManager->get(prepared.framebufferKey, prepared.colorTarget, prepared.depthTarget);
    draw.workload = &workload;
    draw.fbPairIndex = pairIndex;
    draw.fbWidth = prepared.width;
    draw.fbHeight = prepared.height;
    draw.targetWidth = prepared.targetWidth;
    draw.targetHeight = prepared.targetHeight;
    draw.shaderCache = ext.rasterShaderCache;
    draw.resolutionScale = prepared.colorTarget->resolutionScale;
    draw.aspectRatioSource = configuration.aspectRatioSource;
    draw.aspectRatioTarget = configuration.aspectRatioTarget;
    draw.extAspectPercentage = configuration.extAspectPercentage;
    draw.horizontalMisalignment = float(prepared.colorTarget->misalignX);
    draw.submissionFrame = workload.submissionFrame;
    draw.ubershadersOnly = ubershadersOnly;
    draw.postBlendNoise = configuration.postBlendNoise;
    draw.postBlendNoiseNegative = configuration.postBlendNoiseNegative;
    uint32_t callsBefore = 0;
    for (uint32_t i = 0; i < pairIndex; i++) {
        callsBefore += workload.fbPairs[i].gameCallCount;
    }
    draw.maxCalls = workload.debuggerRenderer.callLimit(callsBefore);
    framebufferRenderer->addFramebuffer(draw);
    return true;
}

void WorkloadQueue::threadLoadTargets(RenderWorker* worker) {
    for (const TargetLoad& load : targetLoads) {
        Framebuffer& framebuffer = *load.framebuffer;
        const uint64_t size = uint64_t(framebuffer.imageRowBytes(framebuffer.width)) * load.height;
        if (ext.rdram == nullptr || uint64_t(framebuffer.addressStart) + size > ext.rdramSize) {
            continue;
        }
        const ConsoleRange bytes = ConsoleRange::inRAM(ext.rdram, ext.rdramSize, framebuffer.addressStart, size);
        const FramebufferChange* change = framebuffer.readChangeFromBytes(
            worker, changePool, Framebuffer::Type::Color, load.fmt, bytes, 0, load.height, ext.shaderLibrary);
        if (change != nullptr) {
            load.target->copyFromChanges(worker, *change, framebuffer.width, load.height, 0, ext.shaderLibrary);
        }
    }
}

static RenderTarget* pairColorTarget(SharedQueueResources& shared, const FramebufferPair& pair) {
    return shared.renderTargetManager.get(
        RenderTargetKey(pair.colorImage.address, pair.colorImage.width, pair.colorImage.siz, Framebuffer::Type::Color));
}

void WorkloadQueue::threadSetupPairOperations(RenderWorker* worker, const FramebufferPair& pair) {
    SharedQueueResources& shared = *ext.sharedResources;
    const hlslpp::float2 scale = pairColorTarget(shared, pair)->resolutionScale;
    for (const auto* operations : {&pair.startFbOperations, &pair.endFbOperations}) {
        shared.framebufferManager.setupOperations(worker, *operations, scale, shared.renderTargetManager,
                                                  tileCopyTargets);
    }
}

void WorkloadQueue::threadRecordPairOperations(RenderWorker* worker, Workload& workload, uint32_t pairIndex,
                                               bool start) {
    SharedQueueResources& shared = *ext.sharedResources;
    const FramebufferPair& pair = workload.fbPairs[pairIndex];
    const std::vector<FramebufferOperation>& operations = start ? pair.startFbOperations : pair.endFbOperations;
    if (operations.empty()) {
        return;
    }
    // Write operations name the changes the display-list state uploaded
    // into the workload while it recorded the frame.
    shared.framebufferManager.recordOperations(worker, workload.fbChangePool, workload.fbStorage, ext.shaderLibrary,
                                               ext.textureCache, operations, shared.renderTargetManager,
                                               pairColorTarget(shared, pair)->resolutionScale, pairIndex,
                                               workload.submissionFrame);
}

void WorkloadQueue::threadRecordWorkload(const RenderFrameParams& params, uint32_t workloadIndex, bool matched,
                                         const FrameProcessing& processing) {
    SharedQueueResources& shared = *ext.sharedResources;
    RenderWorker* worker = ext.workloadGraphicsWorker;
    Workload& workload = workloads[workloadIndex];

    workload.uploadDrawData(worker, ext.drawDataUploader);
    threadUploadFrameProcessing(params, matched, processing);
    const RSPProcessor::ProcessParams process = {
        worker,          &workload.drawData, &workload.drawBuffers, &workload.outputBuffers, params.prevWeight,
        params.curWeight};
    workload.resetRSPOutputBuffers();
    rspProcessor->process(process);
    if (matched) {
        workload.resetWorldOutputBuffers();
        vertexProcessor->process(process);
    }

    // Targets made again this frame start cleared.
    resizedTargets.clear();
    targetLoads.clear();
    changePool.reset();
    // Textures this workload draws outlive its GPU work, whatever the
    // cache evicts meanwhile.
    if (ext.textureCache != nullptr) {
        ext.textureCache->incrementLock();
        framebufferRenderer->updateTextureCache(ext.textureCache);
    }
    framebufferRenderer->resetFramebuffers(worker, ubershadersVisible, workload.ditherNoiseStrength, multisampling);

    // Draws fall back on the ubershader until their own pipeline is built,
    // so it must exist before the first frame is drawn.
    ext.rasterShaderCache->getGPUShaderUber()->waitForPipelineCreation();
    drawnPairs.clear();
    depthLoads.clear();
    tileCopyTargets.clear();
    // Every target grows to its size for the frame before any pair is
    // handed over: a target made again drops the render framebuffers of the
    // pairs handed over with it. One pass is not always enough, as a pair
    // can grow a colour target that an earlier pair's depth target must
    // match: the passes go on until one grows nothing. Targets only grow,
    // to sizes the pairs name, so the passes end.
    PreparedPair prepared;
    const uint32_t pairCount = workload.debuggerRenderer.pairLimit(workload.fbPairCount);
    size_t resizedBefore = 0;
    do {
        resizedBefore = resizedTargets.size();
        for (uint32_t i = 0; i < pairCount; i++) {
            threadPreparePair(worker, params, workload, i, prepared);
        }
    } while (resizedTargets.size() != resizedBefore);
    for (uint32_t i = 0; i < pairCount; i++) {
        DepthLoad depthLoad;
        if (threadAddPair(worker, params, workload, i, &depthLoad)) {
            drawnPairs.push_back(i);
            depthLoads.push_back(depthLoad);
            threadSetupPairOperations(worker, workload.fbPairs[i]);
        }
    }
    if (!tileCopyTargets.empty()) {
        // A target a tile copy made again takes the render framebuffers of
        // the pairs already added with it: the pairs are handed over anew.
        for (RenderTarget* target : tileCopyTargets) {
            renderFramebufferManager->destroyAllWithRenderTarget(target);
        }
        framebufferRenderer->resetFramebuffers(worker, ubershadersVisible, workload.ditherNoiseStrength, multisampling);
        for (const uint32_t pairIndex : drawnPairs) {
            threadAddPair(worker, params, workload, pairIndex, nullptr);
        }
    }
    // The tiles are made once the pairs' operations have set up the tile
    // copies that tiles sample.
    const std::vector<DrawCallTile>& callTiles = workload.drawData.callTiles;
    // The tile table is bound whether or not any draw samples a texture.
    gpuTiles.assign(std::max<size_t>(callTiles.size(), 1), interop::GPUTile{});
    framebufferRenderer->createGPUTiles(callTiles.data(), uint32_t(callTiles.size()), gpuTiles.data(),
                                        &shared.framebufferManager, ext.textureCache, workload.submissionFrame);
    workload.uploadGPUTiles(worker, ext.tilesUploader, gpuTiles, 0);
    shared.framebufferManager.resetOperations();
    framebufferRenderer->endFramebuffers(worker, &workload.drawBuffers, &workload.outputBuffers);

    frameUploaders.clear();
    frameUploaders.push_back(ext.drawDataUploader);
    frameUploaders.push_back(ext.tilesUploader);
    if (params.matchResult.uploaded) {
        frameUploaders.push_back(ext.matchingUploader);
    }
    threadAddProcessingUploaders(params, matched, processing);
    {
        std::lock_guard gpuLock(gpuMutex);
        worker->commandList->begin();
        for (RenderTarget* target : resizedTargets) {
            if (target->type == Framebuffer::Type::Depth) {
                target->clearDepthTarget(worker);
            } else {
                target->clearColorTarget(worker);
            }
        }
        threadLoadTargets(worker);
        framebufferRenderer->recordSetup(worker, frameUploaders, rspProcessor.get(),
                                         matched ? vertexProcessor.get() : nullptr, &workload.outputBuffers);
        for (uint32_t i = 0; i < framebufferRenderer->framebufferCount; i++) {
            threadRecordPairOperations(worker, workload, drawnPairs[i], true);
            if (depthLoads[i].target != nullptr) {
                copyPendingWrite(worker, depthLoads[i].write, *depthLoads[i].target, ext.shaderLibrary);
            }
            framebufferRenderer->recordFramebuffer(worker, i);
            threadRecordPairOperations(worker, workload, drawnPairs[i], false);
        }
        worker->commandList->end();
        framebufferRenderer->waitForUploaders();
        worker->execute();
        worker->wait();
    }
    if (ext.textureCache != nullptr) {
        ext.textureCache->decrementLock();
    }
}

void WorkloadQueue::threadRenderFrame(const RenderFrameParams& params) {
    SharedQueueResources& shared = *ext.sharedResources;
    std::lock_guard workloadLock(shared.workloadMutex);
    recordTimer.start();
    {
        std::lock_guard lock(shared.configurationMutex);
        multisampling = shared.multisampling;
    }
    shared.framebufferManager.resetTracking();
    // Without multisampling an interpolated frame draws straight into the
    // target the present thread shows.
    const bool overriding =
        params.target != nullptr && multisampling.sampleCount < 2 && !params.presentationKey.isEmpty();
    if (overriding) {
        shared.renderTargetManager.setOverride(params.presentationKey, params.target);
    }
    const bool matched = previousGameFrame().matched;
    const FrameProcessing processing = threadProcessFrame(params, matched);
    for (const uint32_t workloadIndex : currentGameFrame().workloadIndices) {
        threadRecordWorkload(params, workloadIndex, matched, processing);
    }
    if (overriding) {
        shared.renderTargetManager.removeOverride(params.presentationKey);
    }
    framebufferRenderer->advanceFrame();
    // Each frame's own time goes into the average the time guard reads.
    recordTimer.end();
    recordTimer.log();
    recordTimer.reset();
}

} // namespace Lantern
