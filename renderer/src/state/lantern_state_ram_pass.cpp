// Rendering a frame into console memory at its full sync. The framebuffer
// pairs are drawn on the GPU at the console's resolution, in runs: a run
// ends before a pair that reads what earlier pairs drew, so that its
// textures are decoded from console memory as the console would hold it.
// After each run every drawn framebuffer is converted back into the
// console's pixel format and written into console memory.
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/frames/lantern_pending_write.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/shaders/lantern_raster_shader_cache.hpp"
#include "lantern/shaders/lantern_raster_shader_uber.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace Lantern {

namespace {

const hlslpp::float2 consoleScale = {1.0f, 1.0f};

// A pair's framebuffers, the rows it drew into them and their render
// targets at the console's resolution.
struct PairTargets {
    Framebuffer* color = nullptr;
    Framebuffer* depth = nullptr; // null when the pair neither reads nor writes depth
    uint32_t colorWidth = 0;
    uint32_t height = 0;
    uint32_t depthWidth = 0;
    uint32_t colorTop = 0;
    uint32_t colorBottom = 0;
    uint32_t depthTop = 0;
    uint32_t depthBottom = 0;
    RenderTargetKey colorKey;
    RenderTargetKey depthKey; // empty without a depth framebuffer
    RenderTarget* colorTarget = nullptr;
    RenderTarget* depthTarget = nullptr; // the depth framebuffer's own
    uint32_t neededWidth = 0;
    uint32_t neededHeight = 0;

    // Depth goes back to console memory only where the pair has depth rows.
    bool writesDepth() const { return depth != nullptr && depthWidth != 0 && depthBottom > depthTop; }
};

uint32_t nonNegative(int32_t value) { return uint32_t(std::max(value, 0)); }

// A render target paired with the depth target it draws with, and the depth
// framebuffer that target holds (null for the shared depth target).
struct ColorDepthPair {
    RenderTarget* color;
    RenderTarget* depth;
    Framebuffer* depthFramebuffer;
};

class RAMPass {
public:
    RAMPass(State& state_, Workload& workload_)
        : state(state_), workload(workload_), worker(state_.ext.framebufferGraphicsWorker),
          framebuffers(state_.framebufferManager), targets(state_.renderTargetManager),
          renderer(*state_.framebufferRenderer), textureCache(state_.ext.textureCache) {}

    void run();

private:
    // Target sizing: false when the pair drew nothing.
    bool sizeTargets(const FramebufferPair& pair, PairTargets& t);
    void prepareTargets();
    void resizePairedDepthTargets();
    void beginCommands();
    // The RAM pass up to pair n: renders the pairs not rendered yet and
    // writes them back into console memory.
    void renderUpTo(uint32_t n);
    void addFramebuffers(uint32_t n);
    void uploadTiles();
    void recordPair(uint32_t pairIndex);
    // Brings a target up to date with its framebuffer before the pair draws
    // over it: a write of the other type is copied over, and rows not
    // loaded yet come from console memory. True when rows from console
    // memory were copied in.
    bool loadTarget(uint32_t pairIndex, Framebuffer& framebuffer, RenderTarget& target, Framebuffer::Type type,
                    uint8_t fmt, bool changed);
    void copyToRAM(uint32_t n);

    State& state;
    Workload& workload;
    RenderWorker* worker;
    FramebufferManager& framebuffers;
    RenderTargetManager& targets;
    FramebufferRenderer& renderer;
    TextureCache* textureCache;
    uint32_t loadCursor = 0;
    uint32_t tileCursor = 0;
    uint32_t rendered = 0;
    uint32_t tilesUploaded = 0;
    uint32_t nextFramebuffer = 0; // of the framebuffer renderer, in this run
    bool firstRun = true;

    // Kept from frame to frame so that a steady frame allocates nothing.
    static thread_local std::set<RenderTarget*> resizedTargets;
    static thread_local std::vector<ColorDepthPair> colorDepthPairs;
    static thread_local std::vector<BufferUploader*> bufferUploaders;
    static thread_local std::vector<interop::GPUTile> gpuTiles;
};

thread_local std::set<RenderTarget*> RAMPass::resizedTargets;
thread_local std::vector<ColorDepthPair> RAMPass::colorDepthPairs;
thread_local std::vector<BufferUploader*> RAMPass::bufferUploaders;
thread_local std::vector<interop::GPUTile> RAMPass::gpuTiles;

bool RAMPass::sizeTargets(const FramebufferPair& pair, PairTargets& t) {
    // A colour image without a pixel a row (none was set yet) takes no draw.
    if (pair.drawColorRect.isEmpty() || pair.colorImage.width == 0) {
        return false;
    }
    t = PairTargets{};
    t.colorWidth = pair.colorImage.width;
    t.height = nonNegative(pair.drawColorRect.bottom(true));
    t.colorTop = nonNegative(pair.drawColorRect.top(false));
    t.colorBottom = t.height;
    t.color = framebuffers.get(pair.colorImage.address, pair.colorImage.siz, t.colorWidth, t.height);
    if (pair.depthRead || pair.depthWrite) {
        t.depth = framebuffers.get(pair.depthImage.address, 2, t.colorWidth, t.height);
        t.depth->usedAsDepth = true;
        if (pair.drawDepthRect.isNull()) {
            t.depthWidth = t.colorWidth;
            t.depthTop = t.colorTop;
            t.depthBottom = t.colorBottom;
        } else {
            t.depthWidth = std::min(nonNegative(pair.drawDepthRect.right(true)), t.colorWidth);
            t.depthTop = nonNegative(pair.drawDepthRect.top(false));
            t.depthBottom = nonNegative(pair.drawDepthRect.bottom(true));
        }
    }
    t.colorKey = RenderTargetKey(pair.colorImage.address, t.colorWidth, pair.colorImage.siz, Framebuffer::Type::Color);
    t.colorTarget = targets.get(t.colorKey);
    t.neededWidth = std::max(t.colorTarget->width, t.color->width);
    t.neededHeight = std::max(t.colorTarget->height, t.height);
    if (t.depth != nullptr) {
        t.depthKey = RenderTargetKey(pair.depthImage.address, t.colorWidth, 2, Framebuffer::Type::Depth);
        t.depthTarget = targets.get(t.depthKey);
        t.neededWidth = std::max(t.neededWidth, t.depthTarget->width);
        t.neededHeight = std::max(t.neededHeight, t.depthTarget->height);
    }
    return true;
}

void RAMPass::prepareTargets() {
    resizedTargets.clear();
    colorDepthPairs.clear();
    for (uint32_t i = 0; i < workload.fbPairCount; i++) {
        PairTargets t;
        if (!sizeTargets(workload.fbPairs[i], t)) {
            continue;
        }
        // The image written back last frame is what the CPU's writes are
        // compared with from now on.
        t.color->nativeTarget.resetBufferHistory();
        if (t.depth != nullptr) {
            t.depth->nativeTarget.resetBufferHistory();
        }
        if (t.colorTarget->resize(worker, t.neededWidth, t.neededHeight)) {
            resizedTargets.insert(t.colorTarget);
            t.color->loadedRows = 0;
        }
        if (t.depth == nullptr) {
            if (state.sharedDepthTarget == nullptr) {
                state.sharedDepthTarget = std::make_unique<RenderTarget>(
                    0, Framebuffer::Type::Depth, targets.getMultisampling(), targets.getUsesHDR());
                state.sharedDepthTarget->setupDepth(worker, t.neededWidth, t.neededHeight);
            }
            if (state.sharedDepthTarget->resize(worker, t.neededWidth, t.neededHeight)) {
                resizedTargets.insert(state.sharedDepthTarget.get());
            }
            colorDepthPairs.push_back({t.colorTarget, state.sharedDepthTarget.get(), nullptr});
        } else {
            // A depth target made again holds nothing: its rows come from
            // console memory again, as a colour target's do.
            if (t.depthTarget->resize(worker, t.neededWidth, t.neededHeight)) {
                resizedTargets.insert(t.depthTarget);
                t.depth->loadedRows = 0;
            }
            colorDepthPairs.push_back({t.colorTarget, t.depthTarget, t.depth});
        }
    }
    resizePairedDepthTargets();
}

void RAMPass::resizePairedDepthTargets() {
    for (const ColorDepthPair& pair : colorDepthPairs) {
        if (pair.depth->resize(worker, pair.color->width, pair.color->height)) {
            resizedTargets.insert(pair.depth);
            if (pair.depthFramebuffer != nullptr) {
                pair.depthFramebuffer->loadedRows = 0;
            }
        }
    }
    for (RenderTarget* target : resizedTargets) {
        state.renderFramebufferManager->destroyAllWithRenderTarget(target);
    }
    resizedTargets.clear();
}

void RAMPass::beginCommands() {
    state.ramPassChanges.reset();
    worker->commandList->begin();
    framebuffers.resetOperations();
    renderer.resetFramebuffers(worker, false, state.ditherNoiseStrength, targets.getMultisampling());
}

void RAMPass::run() {
    prepareTargets();
    if (textureCache != nullptr) {
        textureCache->incrementLock();
    }
    beginCommands();
    const bool copyWithGPU = state.ext.emulatorConfig->framebuffer.copyWithGPU;
    for (uint32_t i = 0; i < workload.fbPairCount; i++) {
        FramebufferPair& pair = workload.fbPairs[i];
        // Without copies on the GPU every texture load from a framebuffer
        // reads console memory, which must hold every earlier pair first.
        if (!copyWithGPU) {
            pair.syncRequired = i > 0;
        }
        if (pair.syncRequired) {
            renderUpTo(i);
            beginCommands();
        }
        state.fullSyncFramebufferPairTiles(workload, pair, loadCursor, tileCursor);
    }
    renderUpTo(workload.fbPairCount);
}

void RAMPass::renderUpTo(uint32_t n) {
    for (uint32_t i = rendered; i < n; i++) {
        const FramebufferPair& pair = workload.fbPairs[i];
        for (const auto* operations : {&pair.startFbOperations, &pair.endFbOperations}) {
            framebuffers.setupOperations(worker, *operations, consoleScale, targets, resizedTargets);
        }
    }
    if (!resizedTargets.empty()) {
        resizePairedDepthTargets();
    }
    addFramebuffers(n);
    uploadTiles();
    renderer.endFramebuffers(worker, &workload.drawBuffers, &workload.outputBuffers);
    renderer.recordSetup(worker, bufferUploaders, firstRun ? state.rspProcessor.get() : nullptr, nullptr,
                         &workload.outputBuffers);
    firstRun = false;
    nextFramebuffer = 0;
    for (uint32_t i = rendered; i < n; i++) {
        recordPair(i);
    }

    worker->commandList->end();
    renderer.waitForUploaders();
    worker->execute();
    statistics().watchPhase[0] = "ram-gpu";
    const auto waitStart = std::chrono::steady_clock::now();
    worker->wait();
    statistics().watchPhase[0] = "ram-copy";
    statistics().gpuWaitMs += uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - waitStart).count());
    copyToRAM(n);
    rendered = n;
    statistics().watchPhase[0] = "sync";
}

void RAMPass::addFramebuffers(uint32_t n) {
    const EmulatorConfiguration& emulator = *state.ext.emulatorConfig;
    for (uint32_t i = rendered; i < n; i++) {
        PairTargets t;
        if (!sizeTargets(workload.fbPairs[i], t)) {
            continue;
        }
        RenderFramebufferKey key;
        key.colorTargetKey = t.colorKey;
        key.depthTargetKey = t.depthKey;
        RenderTarget* depthTarget = t.depthTarget != nullptr ? t.depthTarget : state.sharedDepthTarget.get();
        FramebufferRenderer::DrawParams draw;
        draw.worker = worker;
        draw.storage = state.renderFramebufferManager->get(key, t.colorTarget, depthTarget);
        draw.workload = &workload;
        draw.fbPairIndex = i;
        // The pass renders at the console's resolution and aspect.
        draw.fbWidth = t.colorWidth;
        draw.fbHeight = t.height;
        draw.targetWidth = t.colorWidth;
        draw.targetHeight = t.height;
        draw.shaderCache = state.ext.rasterShaderCache;
        draw.resolutionScale = consoleScale;
        draw.aspectRatioSource = 1.0f;
        draw.aspectRatioTarget = 1.0f;
        draw.extAspectPercentage = 0.0f;
        draw.horizontalMisalignment = 0.0f;
        draw.submissionFrame = workload.submissionFrame;
        draw.ubershadersOnly = false;
        draw.postBlendNoise = emulator.dither.postBlendNoise;
        draw.postBlendNoiseNegative = emulator.dither.postBlendNoiseNegative;
        renderer.addFramebuffer(draw);
    }
}

void RAMPass::uploadTiles() {
    if (textureCache != nullptr) {
        textureCache->waitForGPUUploads();
        renderer.updateTextureCache(textureCache);
    }
    bufferUploaders.clear();
    const std::vector<DrawCallTile>& callTiles = workload.drawData.callTiles;
    if (tileCursor > tilesUploaded) {
        gpuTiles.resize(tileCursor);
        renderer.createGPUTiles(callTiles.data() + tilesUploaded, tileCursor - tilesUploaded,
                                gpuTiles.data() + tilesUploaded, &framebuffers, textureCache, workload.submissionFrame);
        workload.uploadGPUTiles(worker, state.ext.tilesUploader, gpuTiles, tilesUploaded);
        bufferUploaders.push_back(state.ext.tilesUploader);
        tilesUploaded = tileCursor;
    } else if (firstRun) {
        // The tile table is bound whether or not any draw samples a texture.
        gpuTiles.assign(1, interop::GPUTile{});
        workload.uploadGPUTiles(worker, state.ext.tilesUploader, gpuTiles, 0);
        bufferUploaders.push_back(state.ext.tilesUploader);
    }
    if (firstRun) {
        bufferUploaders.push_back(state.ext.drawDataUploader);
    }
}

bool RAMPass::loadTarget(uint32_t pairIndex, Framebuffer& framebuffer, RenderTarget& target, Framebuffer::Type type,
                         uint8_t fmt, bool changed) {
    const ShaderLibrary* library = state.ext.shaderLibrary;
    bool copied = false;
    if (changed) {
        framebuffer.discardLastWrite();
    } else if (copyPendingWrite(worker, targets, framebuffer, type, target, library)) {
        framebuffer.discardLastWrite();
        copied = true;
    }
    if (changed || (!copied && framebuffer.loadedRows == 0)) {
        if (type == Framebuffer::Type::Depth) {
            target.clearDepthTarget(worker);
        } else {
            target.clearColorTarget(worker);
        }
        framebuffer.loadedRows = 0;
    }
    if (framebuffer.loadedRows >= framebuffer.height) {
        return false;
    }
    const uint32_t rowStart = framebuffer.loadedRows;
    const uint32_t rows = framebuffer.height - rowStart;
    framebuffer.loadedRows = framebuffer.height;
    // Rows past the end of console memory have nothing to load; the part
    // of a row that lies in it does.
    const uint64_t rowBytes = framebuffer.imageRowBytes(framebuffer.width);
    const uint64_t address = framebuffer.addressStart + rowStart * rowBytes;
    if (address >= state.rdramSize) {
        return false;
    }
    const ConsoleRange bytes = ConsoleRange::inRAM(state.rdram, state.rdramSize, uint32_t(address), rows * rowBytes);
    if (bytes.size == 0) {
        return false;
    }
    workload.fbStorage.store(pairIndex, uint32_t(address), bytes);
    const FramebufferChange* change = framebuffer.readChangeFromStorage(
        worker, workload.fbStorage, state.ramPassChanges, type, fmt, pairIndex, rowStart, rows, library);
    if (change == nullptr) {
        return false;
    }
    target.copyFromChanges(worker, *change, framebuffer.width, rows, rowStart, library);
    return true;
}

void RAMPass::recordPair(uint32_t pairIndex) {
    const FramebufferPair& pair = workload.fbPairs[pairIndex];
    const ShaderLibrary* library = state.ext.shaderLibrary;
    auto recordOperations = [&](const std::vector<FramebufferOperation>& operations) {
        framebuffers.recordOperations(worker, workload.fbChangePool, workload.fbStorage, library, textureCache,
                                      operations, targets, consoleScale, pairIndex, workload.submissionFrame);
    };
    recordOperations(pair.startFbOperations);
    PairTargets t;
    if (sizeTargets(pair, t)) {
        loadTarget(pairIndex, *t.color, *t.colorTarget, Framebuffer::Type::Color, pair.colorImage.fmt,
                   pair.colorChanged);
        bool depthLoaded = false;
        bool depthWasColor = false;
        if (t.depth != nullptr) {
            depthWasColor = t.depth->lastWriteType == Framebuffer::Type::Color;
            depthLoaded = loadTarget(pairIndex, *t.depth, *t.depthTarget, Framebuffer::Type::Depth,
                                     Framebuffer::DepthWriteFmt, pair.depthChanged);
        }

        renderer.recordFramebuffer(worker, nextFramebuffer++);
        framebuffers.nextWriteTimestamp();
        t.color->lastWriteRect.merge(pair.drawColorRect);
        t.color->lastWriteType = Framebuffer::Type::Color;
        if (t.depth != nullptr && t.depthWidth != 0 && (depthWasColor || depthLoaded || pair.depthWrite)) {
            t.depth->lastWriteRect.merge(pair.drawDepthRect);
            t.depth->lastWriteType = Framebuffer::Type::Depth;
        }

        t.color->copyRenderTargetToNative(worker, t.colorTarget, t.colorWidth, t.colorTop, t.colorBottom,
                                          pair.colorImage.fmt, state.writeBackCounter++, library);
        // Depth goes back in whole rows: the image in console memory is as
        // wide as the colour image, whatever part of it the pair drew.
        if (t.writesDepth()) {
            t.depth->copyRenderTargetToNative(worker, t.depthTarget, t.colorWidth, t.depthTop, t.depthBottom,
                                              Framebuffer::DepthWriteFmt, state.writeBackCounter++, library);
        }
    }
    recordOperations(pair.endFbOperations);
}

void RAMPass::copyToRAM(uint32_t n) {
    // Every write-back recorded above is read back in the same order; bytes
    // past the end of console memory are read and dropped.
    for (uint32_t i = rendered; i < n; i++) {
        PairTargets t;
        if (!sizeTargets(workload.fbPairs[i], t)) {
            continue;
        }
        Framebuffer& color = *t.color;
        color.copyNativeToRAM(state.rdram, state.rdramSize, t.colorWidth, t.colorTop,
                              std::min(color.height, t.colorBottom));
        if (t.writesDepth()) {
            Framebuffer& depth = *t.depth;
            depth.copyNativeToRAM(state.rdram, state.rdramSize, t.colorWidth, t.depthTop,
                                  std::min(depth.height, t.depthBottom));
        }
    }
}

} // namespace

bool State::frameRendersToRAM(const Workload& workload) const {
    if (framebufferRenderer == nullptr) {
        return false;
    }
    const bool renderToRAM =
        renderToRAMOverride == 255 ? ext.emulatorConfig->framebuffer.renderToRAM : renderToRAMOverride != 0;
    if (!renderToRAM) {
        return false;
    }
    switch (renderToRAMMode.load()) {
    case 1:
        return true;
    case 0: {
        // Only a frame that reads back what it drew needs its pixels in
        // console memory before the next frame.
        for (uint32_t i = 0; i < workload.fbPairCount; i++) {
            if (workload.fbPairs[i].syncRequired) {
                return true;
            }
        }
        const std::vector<DrawCallTile>& tiles = workload.drawData.callTiles;
        return std::any_of(tiles.begin(), tiles.end(), [](const DrawCallTile& tile) {
            return tile.valid != 0 && (tile.syncRequired != 0 || tile.tileCopyUsed != 0);
        });
    }
    default:
        return false;
    }
}

void State::renderFrameToRAM(Workload& workload) {
    RSPProcessor::ProcessParams process;
    process.worker = ext.framebufferGraphicsWorker;
    process.drawData = &workload.drawData;
    process.drawBuffers = &workload.drawBuffers;
    process.outputBuffers = &workload.outputBuffers;
    process.prevFrameWeight = 0.0f;
    process.curFrameWeight = 1.0f;
    workload.uploadDrawData(ext.framebufferGraphicsWorker, ext.drawDataUploader);
    workload.resetRSPOutputBuffers();
    rspProcessor->process(process);
    ext.rasterShaderCache->getGPUShaderUber()->waitForPipelineCreation();

    RAMPass(*this, workload).run();

    // The render thread uploads the draw data again through its own
    // uploader, which must not record copies of another frame's data.
    workload.drawDataUploaded = false;
}

void State::advanceFramebufferRenderer() { framebufferRenderer->advanceFrame(); }

} // namespace Lantern
