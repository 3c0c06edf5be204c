// The end of a frame: the open framebuffer pair is closed, the workload is
// handed to the render thread, a framebuffer the screen shows may be
// presented at once, and the next workload begins.
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>
#include <unordered_set>

namespace Lantern {

namespace {

// Set on a pair of fill rectangles only whose 16-bit colour image the next
// pair uses as its depth image: it cleared that depth buffer.
constexpr uint8_t clearsNextDepthFlag = 1;

bool changedInRAM(const Framebuffer& framebuffer) {
    return framebuffer.widthChanged || framebuffer.sizChanged || framebuffer.rdramChanged;
}

// The GPU's write of size bytes at the framebuffer's start.
void recordWrite(FramebufferManager& manager, Framebuffer& framebuffer, uint32_t size, uint8_t fmt,
                 uint64_t timestamp) {
    framebuffer.modifiedBytes -= std::min(framebuffer.modifiedBytes, size);
    framebuffer.ramBytes = std::max(framebuffer.ramBytes, size);
    framebuffer.lastWriteFmt = fmt;
    framebuffer.lastWriteTimestamp = timestamp;
    manager.changeRAM(framebuffer, framebuffer.addressStart, framebuffer.addressStart + size);
}

} // namespace

void State::flushFramebufferOperations(FramebufferPair& pair) {
    pair.startFbOperations.insert(pair.startFbOperations.end(), framebufferOperations.begin(),
                                  framebufferOperations.end());
    pair.discards.insert(pair.discards.end(), framebufferDiscards.begin(), framebufferDiscards.end());
    framebufferOperations.clear();
    framebufferDiscards.clear();
}

void State::submitFramebufferPair(FramebufferPair::FlushReason reason) {
    Workload& workload = currentWorkload();
    if (workload.fbPairSubmitted >= workload.fbPairCount) {
        return;
    }
    const uint32_t pairIndex = workload.currentFramebufferPairIndex();
    FramebufferPair& pair = workload.fbPairs[pairIndex];
    pair.flushReason = reason;
    flushFramebufferOperations(pair);

    if (!pair.drawColorRect.isEmpty()) {
        const uint32_t colorWidth = pair.colorImage.width;
        const uint32_t height = uint32_t(std::max(pair.drawColorRect.bottom(true), 0));
        const uint32_t usedWidth =
            height < 2 ? std::min(uint32_t(std::max(pair.drawColorRect.right(true), 0)), colorWidth) : colorWidth;
        Framebuffer* color = framebufferManager.get(pair.colorImage.address, pair.colorImage.siz, colorWidth, height);
        pair.colorChanged = changedInRAM(*color);
        color->clearChanged();
        color->addDitherPatterns(pair.ditherPatterns);

        Framebuffer* depth = nullptr;
        uint32_t depthWidth = 0;
        if (pair.depthRead || pair.depthWrite) {
            depthWidth = pair.drawDepthRect.isNull()
                             ? colorWidth
                             : std::min(uint32_t(std::max(pair.drawDepthRect.right(true), 0)), colorWidth);
            depth = framebufferManager.get(pair.depthImage.address, 2, colorWidth, height);
            pair.depthChanged = changedInRAM(*depth);
            depth->clearChanged();
            // A previous pair of fill rectangles only, writing 16-bit colour
            // over this depth image, clears it.
            if (pairIndex > 0) {
                FramebufferPair& previous = workload.fbPairs[pairIndex - 1];
                if (previous.fillRectanglesOnly && previous.colorImage.siz == 2 &&
                    previous.colorImage.address == pair.depthImage.address) {
                    previous.flags |= clearsNextDepthFlag;
                }
            }
        }
        pair.syncRequired = pair.syncRequired || pair.colorChanged || pair.depthChanged;

        const uint64_t timestamp = framebufferManager.nextWriteTimestamp();
        recordWrite(framebufferManager, *color, color->imageRowBytes(usedWidth) * color->height, pair.colorImage.fmt,
                    timestamp);
        if (depth != nullptr && pair.depthWrite && depthWidth != 0) {
            recordWrite(framebufferManager, *depth, depth->imageRowBytes(depthWidth) * depth->height,
                        Framebuffer::DepthWriteFmt, timestamp);
        }
        // The pair brings console memory up to date: TMEM words loaded from
        // rows drawn before it no longer wait for a synchronization.
        if (pair.syncRequired) {
            framebufferManager.synchronizeRegionsTMEM();
        }
    }

    pair.displayListAddress = displayListAddress;
    pair.displayListCounter = displayListCounter;
    rdp->colorImageChanged = true;
    rdp->depthImageChanged = true;
    workload.fbPairSubmitted++;
}

bool State::hasFramebufferOperationsPending() const {
    return !framebufferOperations.empty() || !framebufferDiscards.empty();
}

void State::earlyPresent(const Workload& workload) {
    std::unordered_set<uint32_t> colorImageAddresses;
    for (uint32_t i = workload.fbPairCount; i > 0; i--) {
        const FramebufferPair& pair = workload.fbPairs[i - 1];
        if (!colorImageAddresses.insert(pair.colorImage.address).second || !pair.earlyPresentCandidate()) {
            continue;
        }
        for (const VIHistory::Entry& entry : viHistory.entries) {
            if (entry.vi.fbAddress() == pair.colorImage.address && entry.fbWidth == pair.colorImage.width &&
                entry.vi.fbSiz() == pair.colorImage.siz) {
                updateScreen(entry.vi, true);
                return;
            }
        }
    }
}

void State::fullSync() {
    statistics().watchPhase[0] = "sync";
    flush();
    submitFramebufferPair(FramebufferPair::FlushReason::ProcessDisplayListsEnd);
    Workload& workload = currentWorkload();
    // Operations queued after the last pair are never lost: without a pair
    // one is made from the current images.
    if (hasFramebufferOperationsPending()) {
        if (workload.fbPairCount == 0) {
            workload.addFramebufferPair(rdp->colorImage.address, rdp->colorImage.fmt, rdp->colorImage.siz,
                                        rdp->colorImage.width, rdp->depthImageAddress);
            workload.fbPairSubmitted = workload.fbPairCount;
        }
        flushFramebufferOperations(workload.fbPairs[workload.fbPairCount - 1]);
    }
    workload.ditherNoiseStrength = ditherNoiseStrength;
    validateFrameTiles(workload);
    finishGameCalls(workload);
    std::copy(std::begin(texcoordWrapPoint), std::end(texcoordWrapPoint), workload.texcoordWrapPoint);

    const bool ramPass = frameRendersToRAM(workload);
    if (ramPass) {
        statistics().ramPasses++;
        renderFrameToRAM(workload);
    } else {
        statistics().ramSkips++;
        uint32_t loadCursor = 0;
        uint32_t tileCursor = 0;
        for (uint32_t i = 0; i < workload.fbPairCount; i++) {
            fullSyncFramebufferPairTiles(workload, workload.fbPairs[i], loadCursor, tileCursor);
        }
        if (ext.textureCache != nullptr) {
            // The frame's textures are published before the render thread
            // draws it.
            ext.textureCache->waitForGPUUploads();
        }
    }
    if (ext.textureCache != nullptr) {
        // The textures unused for long leave the cache.
        statistics().watchPhase[0] = "evict";
        thread_local std::vector<uint64_t> evictedHashes;
        if (ext.textureCache->evict(workload.submissionFrame, evictedHashes)) {
            textureManager.removeHashes(evictedHashes);
        }
        statistics().watchPhase[0] = "sync";
    }
    if (ramPass) {
        if (ext.textureCache != nullptr) {
            ext.textureCache->decrementLock();
        }
        // What the pass wrote into console memory is the renderer's own
        // write, not the CPU's: the next check of console memory starts
        // from it.
        framebufferManager.hashTracking(rdram, rdramSize);
        advanceFramebufferRenderer();
        checkRAMArmed = true;
    }

    workload.viOriginalRate = refreshRateOverride != 0xFFFF ? refreshRateOverride : viHistory.logicalRateFromFactors();
    const VI& topVI = viHistory.top().vi;
    if (topVI.visible()) {
        const VI::Size size = topVI.fbSize();
        workload.fbSize[0] = size.width;
        workload.fbSize[1] = size.height;
        workload.displayAspectRatio = topVI.displayAspectRatio();
    }
    displayListTimer.end();
    displayListTimer.log();
    updateScreenTimer.log();
    updateScreenTimer.reset();
    WorkloadQueue& workloadQueue = *ext.workloadQueue;
    lastWorkloadCursor = uint32_t(workloadQueue.writeCursor);
    if (ext.userConfig->developerMode) {
        inspect();
    }

    applyMaterials(workload);
    advanceWorkload(workload, false);
    workloadQueue.advanceToNextWorkload();
    displayListTimer.reset();
    displayListTimer.start();

    if (!ext.presentQueue->ignoreFramebuffers &&
        ext.enhancementConfig->presentation.mode == EnhancementConfiguration::PresentationMode::PresentEarly &&
        workload.fbPairCount > 0) {
        earlyPresent(workload);
    }

    // Each workload has a frame number of its own: the texture cache keeps a
    // texture for as long after its last use as it was used, measured in
    // these numbers.
    workloadCounter++;
    currentWorkload().begin(workloadCounter);
    // The pending call's tiles lay in the workload just handed over: the
    // next draw takes its tiles again, in the new workload's list.
    updateDrawStatusAttribute(DrawAttribute::Texture);
    frameCommandCount = 0;
    framebufferManager.clearUsedTileCopies();
    framebufferManager.resetTracking();

    ext.interpreter->extendedOpcode = 0;
    clearExtended();
    statistics().watchPhase[0] = "idle";
}

} // namespace Lantern
