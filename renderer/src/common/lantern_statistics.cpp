#include "lantern/common/lantern_statistics.hpp"

#include <cstdlib>

namespace Lantern {

Counter statQueued{0}, statCompiled{0}, statCompileMs{0}, statCompileMsTotal{0};
Counter statDrawsUber{0}, statDrawsFast{0};
Counter statTextureDraws{0}, statTextureHighest{0}, statTexturesPast256{0};
Counter statGpuWaitMs{0}, statRamPasses{0}, statRamSkips{0};
Counter statTextureSlots{0}, statEvictions{0}, statUploads{0}, statUploadWaitUs{0};
Counter statFrameGpuMs{0}, statFrameWaitMs{0}, statWaitPresentUs{0}, statWorkloadFullUs{0};
Counter statFirstPresents{0}, statSecondPresents{0}, statViPasses{0}, statViPassUs{0}, statViPassMaxUs{0},
    statAcquireUs{0}, statPresentUs{0}, statSecondPasses{0}, statSecondPassUs{0}, statPresentPicks{0},
    statPresentSkips{0}, statPresentNewer0{0}, statPresentNewer1{0}, statPresentNewer2{0}, statPresentHoldUs{0},
    statPresentRule{0}, statPictureFirst{0}, statUiSkips{0};
std::atomic<uint32_t> statTargetWidth{0}, statTargetHeight{0}, statScaleHundredths{0}, statChainWidth{0},
    statChainHeight{0}, statChainImages{0}, statSecondWidth{0}, statSecondHeight{0}, statSecondImages{0};

std::atomic<const char*> quarnWatchPhase[4] = {};
std::atomic<uint32_t> quarnWatchTid[4] = {};

int32_t renderToRAMModeFrom(const char* value) {
    if (value != nullptr && value[0] >= '0' && value[0] <= '2' && value[1] == '\0') {
        return value[0] - '0';
    }
    return 1;
}

std::atomic<int32_t> renderToRAMMode{renderToRAMModeFrom(std::getenv("QUARN_RAM_MODE"))};

} // namespace Lantern

using namespace Lantern;

void quarn_lantern_render_to_ram(int mode) { renderToRAMMode.store(mode); }

void quarn_lantern_stats(uint64_t* queued, uint64_t* compiled, uint64_t* compileMs, uint64_t* drawsUber,
                         uint64_t* drawsFast, uint64_t* gpuWaitMs, uint64_t* textureSlots, uint64_t* frameGpuMs,
                         uint64_t* frameWaitMs, uint64_t* ramPasses, uint64_t* ramSkips) {
    // Queued, compiled and the slot count are totals; the rest are amounts
    // since the previous call.
    *queued = statQueued.load();
    *compiled = statCompiled.load();
    *compileMs = statCompileMs.exchange(0);
    *drawsUber = statDrawsUber.exchange(0);
    *drawsFast = statDrawsFast.exchange(0);
    *gpuWaitMs = statGpuWaitMs.exchange(0);
    *textureSlots = statTextureSlots.load();
    *frameGpuMs = statFrameGpuMs.exchange(0);
    *frameWaitMs = statFrameWaitMs.exchange(0);
    *ramPasses = statRamPasses.exchange(0);
    *ramSkips = statRamSkips.exchange(0);
}

void quarn_lantern_watch_read(uint64_t* values) {
    const Counter* counters[] = {
        &statEvictions,      &statUploads,        &statUploadWaitUs,  &statCompileMsTotal,  &statFirstPresents,
        &statSecondPresents, &statViPasses,       &statViPassUs,      &statAcquireUs,       &statPresentUs,
        &statSecondPasses,   &statSecondPassUs,   &statTextureDraws,  &statTexturesPast256, &statPresentPicks,
        &statPresentSkips,   &statPresentNewer0,  &statPresentNewer1, &statPresentNewer2,   &statPresentHoldUs,
        &statWaitPresentUs,  &statWorkloadFullUs, &statPresentRule,   &statPictureFirst,    &statUiSkips};
    for (const Counter* counter : counters) {
        *values++ = counter->load(std::memory_order_relaxed);
    }
}

void quarn_lantern_watch_peaks(uint64_t* viPassMaxUs, uint64_t* textureHighest) {
    *viPassMaxUs = statViPassMaxUs.exchange(0);
    *textureHighest = statTextureHighest.exchange(0);
}

void quarn_lantern_watch_sizes(uint32_t* values) {
    const std::atomic<uint32_t>* sizes[] = {&statTargetWidth, &statTargetHeight, &statScaleHundredths,
                                            &statChainWidth,  &statChainHeight,  &statChainImages,
                                            &statSecondWidth, &statSecondHeight, &statSecondImages};
    for (const std::atomic<uint32_t>* size : sizes) {
        *values++ = size->load(std::memory_order_relaxed);
    }
}

const char* quarn_lantern_watch_phase(int index, int* threadId) {
    // The index comes from outside tools; one beyond the four slots reads
    // as a thread that never said anything.
    if (index < 0 || index > 3) {
        *threadId = 0;
        return nullptr;
    }
    *threadId = int(quarnWatchTid[index].load());
    return quarnWatchPhase[index].load();
}
