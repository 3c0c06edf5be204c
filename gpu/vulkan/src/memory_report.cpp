/*
 * Prints a two-part memory report to stderr, at most once per interval however many threads call
 * in. The first part comes from the allocator's own statistics, in total and per memory type; the
 * second from the live counters that quarnLiveAdd and quarnLiveRemove maintain. Each report also
 * starts a new measuring period for the upload peak.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <chrono>
#include <cstdarg>

namespace gpu {

namespace {

// Steady-clock seconds at which the next report is due; starting at 0 makes the first call with
// logging on print at once.
std::atomic<int64_t> nextReport{0};

// Appends to a fixed buffer; false once the text no longer fits.
bool append(char* buffer, size_t capacity, size_t& length, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer + length, capacity - length, format, arguments);
    va_end(arguments);
    // vsnprintf's count leaves out the terminator, so reaching capacity exactly is already too
    // long: 1000 + 24 in 1024 bytes has no room for it. Ending the text at the old length drops
    // the partial piece.
    if (written < 0 || length + static_cast<size_t>(written) >= capacity) {
        buffer[length] = '\0';
        return false;
    }
    length += static_cast<size_t>(written);
    return true;
}

unsigned long long kilobytes(uint64_t bytes) { return static_cast<unsigned long long>(bytes >> 10); }

} // namespace

void reportMemory(VulkanDevice* device) {
    if (!memoryLoggingEnabled())
        return;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    int64_t due = nextReport.load();
    // One compare-and-swap: only the thread that moves the time on prints.
    if (now < due || !nextReport.compare_exchange_strong(due, now + 10))
        return;

    const VulkanMemoryStatistics statistics = device->allocator->calculateStatistics();
    const VulkanMemoryTypeStatistics& total = statistics.total;
    std::fprintf(stderr,
                 "[vulkan] memory (%s): %u blocks %llu KB, %u allocations %llu KB, %llu KB reserved but unused.",
                 "every 10 s", total.blockCount, kilobytes(total.blockBytes), total.allocationCount,
                 kilobytes(total.allocationBytes), kilobytes(total.blockBytes - total.allocationBytes));
    for (uint32_t i = 0; i < statistics.types.size(); i++) {
        const VulkanMemoryTypeStatistics& type = statistics.types[i];
        if (type.blockBytes == 0)
            continue;
        std::fprintf(stderr, " Type %u: %u blocks %llu KB, %u allocations %llu KB.", i, type.blockCount,
                     kilobytes(type.blockBytes), type.allocationCount, kilobytes(type.allocationBytes));
    }
    std::fprintf(stderr, "\n");

    char line[1024];
    size_t length = 0;
    bool fits = append(line, sizeof(line), length, "[vulkan] live:");
    uint64_t totalBytes = 0;
    for (int kind = 0; kind < quarnKindCount; kind++) {
        const uint64_t shared = quarnLiveBytes[kind][0].load();
        const uint64_t dedicated = quarnLiveBytes[kind][1].load();
        // Added before the text is formatted, so the total counts kinds whose text did not fit.
        totalBytes += shared + dedicated;
        // Once one piece fails, the && skips the rest, so a shorter later kind cannot slip in
        // after a gap.
        fits = fits && append(line, sizeof(line), length, "%s %s %llu KB (%u) + %llu KB (%u) dedicated",
                              kind == 0 ? "" : ",", quarnKindLabels[kind], kilobytes(shared),
                              quarnLiveCount[kind][0].load(), kilobytes(dedicated), quarnLiveCount[kind][1].load());
    }
    // Index 4 is the upload kind and has to stay in step with quarnKindLabels and with uploadKind,
    // which quarnLiveAdd tests.
    const uint64_t upload = quarnLiveBytes[4][0].load() + quarnLiveBytes[4][1].load();
    // Restarting from the current total, not 0, keeps memory that is still live in the next
    // period's peak.
    const uint64_t previousPeak = quarnUploadPeak.exchange(upload);
    // The larger value is printed because quarnLiveAdd raises the byte count before the peak, so a
    // report falling between the two could read a peak below what is live.
    if (fits)
        append(line, sizeof(line), length, ", total %llu KB, peak upload since last %llu KB.", kilobytes(totalBytes),
               kilobytes(std::max(previousPeak, upload)));
    std::fprintf(stderr, "%s\n", line);
}

} // namespace gpu
