// The check of console memory at the start of every batch of display lists:
// framebuffers the game's CPU wrote since the renderer last drew them are
// uploaded from console memory, so the next framebuffer pair draws over
// what the CPU left there.
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Lantern {

namespace {

// Read once per process; the message too is printed once.
bool skipsRAMUpload(size_t count) {
    static const bool skip = std::getenv("QUARN_SKIP_RAM_UPLOAD") != nullptr;
    if (skip) {
        static std::once_flag reported;
        std::call_once(reported, [count] {
            std::fprintf(stderr, "[lantern] skipping a RAM upload (QUARN_SKIP_RAM_UPLOAD), %zu framebuffer(s)\n",
                         count);
        });
    }
    return skip;
}

} // namespace

void State::checkRDRAM() {
    if (!checkRAMArmed) {
        return;
    }
    Workload& workload = currentWorkload();
    framebufferManager.storeRAM(workload.fbStorage, rdram, rdramSize, workload.currentFramebufferPairIndex());
    framebufferManager.checkRAM(rdram, rdramSize, checkedFramebuffers, true);
    // A framebuffer that reaches past the end of console memory has no
    // whole image there to upload.
    std::erase_if(checkedFramebuffers, [this](const Framebuffer* framebuffer) {
        return !rdramContains(framebuffer->addressStart,
                              uint64_t(framebuffer->imageRowBytes(framebuffer->width)) * framebuffer->height);
    });
    if (!checkedFramebuffers.empty() && !skipsRAMUpload(checkedFramebuffers.size()) &&
        ext.framebufferGraphicsWorker != nullptr) {
        RenderWorkerExecution execution(ext.framebufferGraphicsWorker);
        framebufferManager.uploadRAM(ext.framebufferGraphicsWorker, checkedFramebuffers.data(),
                                     checkedFramebuffers.size(), workload.fbChangePool, rdram, rdramSize, true,
                                     framebufferOperations, framebufferDiscards, ext.shaderLibrary);
    }
    framebufferManager.performDiscards(framebufferDiscards);
    checkRAMArmed = false;
}

} // namespace Lantern
