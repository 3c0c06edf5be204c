/*
 * Keeps the live-memory counters that reportMemory prints, logs large allocations and decides
 * whether mapped memory gets its cache maintenance. A buffer or texture passes through
 * quarnLiveAdd when its memory is made and quarnLiveRemove when it goes, linked by the slot
 * number. The counters are atomics, so no lock is taken.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

#include <cstdlib>

namespace gpu {

std::atomic<uint64_t> quarnLiveBytes[quarnKindCount][2];
std::atomic<uint32_t> quarnLiveCount[quarnKindCount][2];
std::atomic<uint64_t> quarnUploadPeak{0};
const char* const quarnKindLabels[quarnKindCount] = {"rt",     "storage",  "sampled",   "default",
                                                     "upload", "readback", "gpu-upload"};

namespace {

constexpr int uploadKind = 4;

bool cacheSyncEnabled() {
    // Read once, on the first call; later changes to the environment have no effect. Unset means
    // on, and any text that atoi reads as 0, such as "off", turns it off.
    static const bool enabled = [] {
        const char* value = std::getenv("QUARN_CACHE_SYNC");
        return value == nullptr || std::atoi(value) != 0;
    }();
    return enabled;
}

} // namespace

void quarnNoteAllocation(const char* what, uint64_t bytes, uint32_t detail0, uint32_t detail1, uint32_t detail2,
                         uint32_t memoryType, bool dedicated) {
    static std::atomic<int32_t> lines{0};
    // Tested before the counter moves, so allocations under 512 KB do not use up the line budget.
    if (bytes < 0x80000 || !memoryLoggingEnabled())
        return;
    // At most 400 lines per process: a streaming renderer would flood the log.
    if (lines.fetch_add(1) > 399)
        return;
    std::fprintf(stderr, "[vulkan] alloc %s %llu KB (%u %u %u), memory type %u%s\n", what,
                 static_cast<unsigned long long>(bytes / 1024), detail0, detail1, detail2, memoryType,
                 dedicated ? ", dedicated" : "");
}

int8_t quarnLiveAdd(VulkanMemoryAllocator* allocator, VulkanAllocation* allocation, int kind, uint64_t bytes) {
    if (!memoryLoggingEnabled())
        return -1;
    const int dedicated = allocator->isDedicated(allocation) ? 1 : 0;
    quarnLiveBytes[kind][dedicated].fetch_add(bytes);
    quarnLiveCount[kind][dedicated].fetch_add(1);
    if (kind == uploadKind) {
        const uint64_t total = quarnLiveBytes[uploadKind][0].load() + quarnLiveBytes[uploadKind][1].load();
        uint64_t peak = quarnUploadPeak.load();
        // A failed exchange reloads peak, so the loop ends as soon as this thread stores its total
        // or another has stored one at least as high.
        while (total > peak && !quarnUploadPeak.compare_exchange_weak(peak, total)) {
        }
    }
    // Packs kind and placement into one number that quarnLiveRemove splits again: 9 gives kind 9 /
    // 2 = 4 and placement 9 % 2 = 1.
    return static_cast<int8_t>(kind * 2 + dedicated);
}

void quarnLiveRemove(int8_t slot, uint64_t bytes) {
    // Negative when logging was off at allocation time; nothing was added then, so nothing may be
    // taken off.
    if (slot < 0)
        return;
    quarnLiveBytes[slot / 2][slot % 2].fetch_sub(bytes);
    quarnLiveCount[slot / 2][slot % 2].fetch_sub(1);
}

// The answer depends only on the environment setting; the memory flags merely decide whether a
// line is logged.
bool quarnCacheSync(VulkanMemoryAllocator* allocator, VulkanAllocation* allocation, const char* operation) {
    static std::atomic<uint32_t> told{0};
    const VkMemoryPropertyFlags flags = allocator->memoryTypeFlags(allocation->info.memoryType);
    if (flags & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT)
        return cacheSyncEnabled();
    const uint32_t bit = operation[0] == 'i' ? 1 : 2;
    // fetch_or returns the earlier bits, so just one thread sees its bit clear and each of the two
    // operation kinds is logged once per process.
    if (!(told.fetch_or(bit) & bit)) {
        std::fprintf(stderr, "[memory] %s of non-coherent memory (flags 0x%X): %s\n", operation, flags,
                     cacheSyncEnabled() ? "done" : "skipped (QUARN_CACHE_SYNC=0)");
    }
    return cacheSyncEnabled();
}

} // namespace gpu
