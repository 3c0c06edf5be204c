#include "lantern/config/lantern_configuration.hpp"
#include "lantern/state/lantern_state.hpp"

#include <xxhash.h>

#include <algorithm>
#include <cstdio>

namespace Lantern {

void State::advanceWorkload(Workload& workload, bool paused) {
    workloadId++;
    workload.workloadId = workloadId;
    workload.presentId = presentId;
    workload.paused = paused;
}

void State::dumpRDRAM(const std::filesystem::path& path) const {
    constexpr uint64_t dumpBytes = 0x7FFFFF;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fwrite(rdram, 1, size_t(std::min(dumpBytes, rdramSize)), file);
    std::fclose(file);
}

void State::advancePresent(Present& present, bool paused) {
    presentId++;
    present.presentId = presentId;
    present.workloadId = workloadId;
    present.paused = paused;
}

void State::updateScreen(const VI& vi, bool fromFullSync) {
    PresentQueue& presentQueue = *ext.presentQueue;
    Present& present = presentQueue.presents[size_t(presentQueue.writeCursor)];
    present.fbOperations.clear();
    present.fbBytes.clear();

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
    bool ramChanged = false;
    const uint8_t siz = vi.fbSiz();
    if (visible && siz >= 2) {
        const VI::Size size = vi.fbSize();
        const uint64_t byteCount = (uint64_t(size.width) * size.height) << (siz - 1);
        const uint32_t address = vi.fbAddress();
        // A picture that would reach past console memory is not copied.
        if (rdramContains(address, byteCount)) {
            present.fbBytes.assign(rdram + address, rdram + address + byteCount);
            const uint64_t hash = XXH3_64bits(present.fbBytes.data(), present.fbBytes.size());
            ramChanged = hash != lastDisplayedHash;
            lastDisplayedHash = hash;
        }
    }

    if (fromFullSync || viChanged || ramChanged) {
        present.vi = vi;
        advancePresent(present, false);
        presentQueue.advanceToNextPresent();
        if (!fromFullSync && !viChanged) {
            viHistory.pushFactor(updatesSinceModeChange);
            updatesSinceModeChange = 0;
        }
    }
    updateScreenTimer.end();
}

} // namespace Lantern
