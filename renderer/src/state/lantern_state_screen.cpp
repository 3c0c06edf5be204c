/*
 * Turns a screen update into an entry of the present queue, or into nothing when the picture is
 * unchanged. updateScreen fills the slot at the write cursor with the video state, the picture's
 * bytes and a framebuffer upload if one is due, and the slot is handed on only by
 * advanceToNextPresent. Workloads and presents are tied together by two counters, workloadId and
 * presentId, which are raised here and copied into the entries. While the debugger holds the game,
 * the last submitted entries get new ids and are repeated instead.
 */
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/vi/lantern_presentation_extras.hpp"

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>

namespace Lantern {

void State::advanceWorkload(Workload& workload, bool paused) {
    workloadId++;
    workload.workloadId = workloadId;
    workload.presentId = presentId;
    workload.debuggerRenderer = debuggerInspector.renderer;
    workload.debuggerCamera = debuggerInspector.camera;
    workload.paused = paused;
}

void State::dumpRDRAM(const std::filesystem::path& path) const {
    constexpr uint64_t dumpBytes = 0x7FFFFF;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return;
    }
    // The smaller size keeps the read inside console memory: with 4 MiB of it, 4,194,304 bytes are
    // written.
    file.write(reinterpret_cast<const char*>(rdram), static_cast<std::streamsize>(std::min(dumpBytes, rdramSize)));
}

void State::advancePresent(Present& present, bool paused) {
    presentId++;
    present.presentId = presentId;
    present.workloadId = workloadId;
    present.paused = paused;
    present.fbAddressOverride = debuggerInspector.renderer.framebufferAddress;
    // The address above is copied even when no framebuffer is selected; a negative index leaves
    // this flag false to mark that.
    present.fbAddressOverrideSet = debuggerInspector.renderer.framebufferIndex >= 0;
}

// Waits until both queues are idle, because it changes slots that were already submitted. The
// pause flag is read again at the end, so if it was cleared meanwhile, updateScreen carries on
// with a normal update.
bool State::repeatPausedFrame() {
    WorkloadQueue& workloadQueue = *ext.workloadQueue;
    PresentQueue& presentQueue = *ext.presentQueue;
    workloadQueue.waitForWorkloadId(workloadId);
    presentQueue.waitForPresentId(presentId);
    workloadQueue.waitForIdle();
    presentQueue.waitForIdle();
    // Neither thread reads the held workload now: the panel may tint its
    // calls before it goes again.
    if (ext.userConfig->developerMode) {
        inspect();
    }
    // The workload goes first: advancePresent copies the workloadId raised here, so the repeated
    // present names the repeated workload.
    advanceWorkload(workloadQueue.workloads[workloadQueue.previousWriteCursor()], true);
    advancePresent(presentQueue.presents[presentQueue.previousWriteCursor()], true);
    workloadQueue.repeatLastWorkload();
    presentQueue.repeatLastPresent();
    return debuggerInspector.paused;
}

// Returns true only if an upload was recorded in present.fbOperations. Width and pixel size must
// match the video state, and the hash of console memory must differ from the one stored at the
// last upload.
bool State::uploadDisplayedFramebuffer(const VI& vi, Present& present) {
    Framebuffer* framebuffer = framebufferManager.find(vi.fbAddress());
    if (framebuffer == nullptr || framebuffer->width != vi.width || framebuffer->siz != vi.fbSiz()) {
        return false;
    }
    const uint64_t hash = FramebufferManager::hashRAM(*framebuffer, rdram, rdramSize);
    if (hash == framebuffer->ramHash) {
        return false;
    }

    PresentQueue& presentQueue = *ext.presentQueue;
    RenderWorker* worker = ext.framebufferGraphicsWorker;
    thread_local std::vector<uint32_t> fbDiscards;
    static const FramebufferStorage noStorage;
    std::set<RenderTarget*> targetsToResolve;
    {
        std::lock_guard lock(presentQueue.operationsMutex);
        // Each upload compares against the image of the one before; without
        // this a picture the CPU keeps drawing would take a new upload
        // buffer at every screen update until the next pass back to RAM.
        framebuffer->nativeTarget.resetBufferHistory();
        // Declared after the lock, so it is destroyed first, while operationsMutex is still held.
        RenderWorkerExecution execution(worker);
        framebufferManager.uploadRAM(worker, &framebuffer, 1, presentQueue.presentChangePool, rdram, rdramSize, false,
                                     present.fbOperations, fbDiscards, ext.shaderLibrary);
        fbDiscards.clear();
        framebufferManager.performOperations(worker, presentQueue.presentChangePool, noStorage, ext.shaderLibrary,
                                             ext.textureCache, present.fbOperations, renderTargetManager, {1.0f, 1.0f},
                                             0, workloadCounter, targetsToResolve);
    }
    if (!present.fbOperations.empty() &&
        present.fbOperations.front().type == FramebufferOperation::Type::WriteChanges) {
        // Stored only once the upload is recorded; otherwise the next update finds the hashes
        // still different and tries again.
        framebuffer->ramHash = hash;
        return true;
    }
    present.fbOperations.clear();
    return false;
}

void State::updateScreen(const VI& vi, bool fromFullSync) {
    if (!fromFullSync && debuggerInspector.paused && repeatPausedFrame()) {
        return;
    }
    PresentQueue& presentQueue = *ext.presentQueue;
    Present& present = presentQueue.presents[size_t(presentQueue.writeCursor)];
    present.fbOperations.clear();
    present.fbBytes.clear();
    // A held game submits nothing, yet the UI over its picture and the
    // replay's frames must reach the screen: every retrace presents again
    // whatever the screen shows, also before the game drew its first frame.
    if (!fromFullSync && quarn_replay_keep_presenting_on.load() != 0) {
        lastScreenVI = vi;
        present.vi = vi;
        advancePresent(present, false);
        presentQueue.advanceToNextPresent();
        return;
    }

    const bool earlyPresent =
        !presentQueue.ignoreFramebuffers &&
        ext.enhancementConfig->presentation.mode == EnhancementConfiguration::PresentationMode::PresentEarly;
    const bool visible = vi.visible();
    bool viChanged = false;
    if (!fromFullSync) {
        viChanged = vi != lastScreenVI;
        lastScreenVI = vi;
        if (visible && viChanged) {
            updateScreenChangeTimer.logAndRestart();
            viHistory.pushVI(vi, vi.width);
            // This update is not counted yet, hence the one added: after a change and two
            // unchanged updates the counter is 2 and 3 is pushed.
            viHistory.pushFactor(updatesSinceModeChange + 1);
            updatesSinceModeChange = 0;
        } else if (visible) {
            updatesSinceModeChange++;
        }
        if (earlyPresent) {
            return;
        }
    }

    updateScreenTimer.start();
    const bool fbChanged = visible && uploadDisplayedFramebuffer(vi, present);
    bool ramChanged = false;
    const uint8_t siz = vi.fbSiz();
    if (visible && siz >= 2) {
        const VI::Size size = vi.fbSize();
        // Sizes 2 and 3 give 2 and 4 bytes a pixel: 320 by 240 at size 2 is 76,800 << 1 = 153,600
        // bytes.
        const uint64_t byteCount = (uint64_t(size.width) * size.height) << (siz - 1);
        const uint32_t address = vi.fbAddress();
        // A picture that would reach past console memory is not copied.
        const ConsoleRange bytes = ConsoleRange::inRAM(rdram, rdramSize, address, byteCount);
        if (byteCount != 0 && bytes.size == byteCount) {
            present.fbBytes.assign(bytes.words, bytes.words + bytes.wordBytes());
            // Hashing the copy ties the hash to exactly the bytes presented. It is stored on full
            // syncs too, so a later retrace with the same picture does not count as a change.
            const uint64_t hash = XXH3_64bits(present.fbBytes.data(), present.fbBytes.size());
            ramChanged = hash != lastDisplayedHash;
            lastDisplayedHash = hash;
        }
    }

    if (fromFullSync || viChanged || fbChanged || ramChanged) {
        present.vi = vi;
        advancePresent(present, false);
        presentQueue.advanceToNextPresent();
        if (!fromFullSync && !viChanged && !fbChanged) {
            // Nothing is added here, since this update already went through the increment above.
            viHistory.pushFactor(updatesSinceModeChange);
            updatesSinceModeChange = 0;
        }
    }
    updateScreenTimer.end();
}

} // namespace Lantern
