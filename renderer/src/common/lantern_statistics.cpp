/*
 * Holds one process-wide record of counters and the render-to-RAM mode, and lets outside callers
 * read and set them through plain functions. statistics() hands out a reference to the record, and
 * the quarn_ functions copy values from it through pointers. Counters read with load() keep their
 * value, while those read with exchange(0) start again from zero. Two callers of a resetting
 * function therefore split the amounts between them.
 */
#include "lantern/common/lantern_statistics.hpp"

#include <cstdlib>

namespace Lantern {

namespace {

// Constant-initialised, so that it is there before any static initialiser
// or thread counts into it.
constinit Statistics record;

} // namespace

Statistics& statistics() { return record; }

// Accepts exactly one character from 0 to 2: "2" gives 2, while null, "", "3" and "12" all give 1.
// The tests run left to right, so value[1] is read only once value[0] is known to be a digit and
// not the terminator.
int32_t renderToRAMModeFrom(const char* value) {
    if (value != nullptr && value[0] >= '0' && value[0] <= '2' && value[1] == '\0') {
        return value[0] - '0';
    }
    return 1;
}

// The environment is read once, while this variable is initialised; after that the mode changes
// through a store such as the one in quarn_lantern_render_to_ram.
std::atomic<int32_t> renderToRAMMode{renderToRAMModeFrom(std::getenv("QUARN_RAM_MODE"))};

} // namespace Lantern

using namespace Lantern;

void quarn_lantern_render_to_ram(int mode) { renderToRAMMode.store(mode); }

// Each exchange reads and clears in one atomic step, so a count added meanwhile lands either in
// this call or in the next. The counters are taken one after another and do not form a single
// snapshot. All pointers are written unchecked and must be valid.
void quarn_lantern_stats(uint64_t* queued, uint64_t* compiled, uint64_t* compileMs, uint64_t* drawsUber,
                         uint64_t* drawsFast, uint64_t* gpuWaitMs, uint64_t* textureSlots, uint64_t* frameGpuMs,
                         uint64_t* frameWaitMs, uint64_t* ramPasses, uint64_t* ramSkips) {
    // Queued, compiled and the slot count are totals; the rest are amounts
    // since the previous call.
    *queued = record.queued.load();
    *compiled = record.compiled.load();
    *compileMs = record.compileMs.exchange(0);
    *drawsUber = record.drawsUber.exchange(0);
    *drawsFast = record.drawsFast.exchange(0);
    *gpuWaitMs = record.gpuWaitMs.exchange(0);
    *textureSlots = record.textureSlots.load();
    *frameGpuMs = record.frameGpuMs.exchange(0);
    *frameWaitMs = record.frameWaitMs.exchange(0);
    *ramPasses = record.ramPasses.exchange(0);
    *ramSkips = record.ramSkips.exchange(0);
}

// The order of the table is the layout of the output, so callers depend on it; values needs room
// for 25 entries.
void quarn_lantern_watch_read(uint64_t* values) {
    const Counter* counters[] = {
        &record.evictions,     &record.uploads,         &record.uploadWaitUs,  &record.compileMsTotal,
        &record.firstPresents, &record.secondPresents,  &record.viPasses,      &record.viPassUs,
        &record.acquireUs,     &record.presentUs,       &record.secondPasses,  &record.secondPassUs,
        &record.textureDraws,  &record.texturesPast256, &record.presentPicks,  &record.presentSkips,
        &record.presentNewer0, &record.presentNewer1,   &record.presentNewer2, &record.presentHoldUs,
        &record.waitPresentUs, &record.workloadFullUs,  &record.presentRule,   &record.pictureFirst,
        &record.uiSkips};
    for (const Counter* counter : counters) {
        *values++ = counter->load(std::memory_order_relaxed);
    }
}

// Both values restart from zero here, so each call covers the time since the previous one.
void quarn_lantern_watch_peaks(uint64_t* viPassMaxUs, uint64_t* textureHighest) {
    *viPassMaxUs = record.viPassMaxUs.exchange(0);
    *textureHighest = record.textureHighest.exchange(0);
}

// Writes nine values in the order of the table, three to a row.
void quarn_lantern_watch_sizes(uint32_t* values) {
    const std::atomic<uint32_t>* sizes[] = {&record.targetWidth, &record.targetHeight, &record.scaleHundredths,
                                            &record.chainWidth,  &record.chainHeight,  &record.chainImages,
                                            &record.secondWidth, &record.secondHeight, &record.secondImages};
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
    *threadId = int(record.watchTid[index].load());
    return record.watchPhase[index].load();
}
