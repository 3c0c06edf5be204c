/*
 * Hands out aligned ranges of a fixed span and merges them again when they are freed, tracking
 * offsets alone and touching no memory. Free runs are kept in two indexes, by offset for merging
 * and by size for finding a fit, and addFreeRun and removeFreeRun change both together.
 */
#include "gpu/d3d12/d3d12_range_allocator.hpp"

#include <iterator>

namespace gpu {

D3D12RangeAllocator::D3D12RangeAllocator(uint64_t capacity) : capacity(capacity) {
    if (capacity > 0) {
        addFreeRun(0, capacity);
    }
}

void D3D12RangeAllocator::addFreeRun(uint64_t offset, uint64_t size) {
    freeRuns.emplace(offset, size);
    runsBySize.emplace(size, offset);
}

void D3D12RangeAllocator::removeFreeRun(uint64_t offset, uint64_t size) {
    freeRuns.erase(offset);
    // Several runs can share a size, so the entry to erase is the one whose offset matches too.
    auto [first, last] = runsBySize.equal_range(size);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == offset) {
            runsBySize.erase(entry);
            return;
        }
    }
}

std::optional<uint64_t> D3D12RangeAllocator::place(uint64_t runBegin, uint64_t runSize, uint64_t size,
                                                   uint64_t alignment) {
    const uint64_t runEnd = runBegin + runSize;
    // Rounds up by division, so the alignment need not be a power of two. For a run at 100 of size
    // 1000, a request for 256 aligned to 256 lands at 256, leaving 156 free before it and 588
    // after.
    const uint64_t offset = (runBegin + alignment - 1) / alignment * alignment;
    // The first test catches a rounding that wrapped past 64 bits; the second keeps the
    // subtraction in the third from wrapping. A refusal changes nothing, so allocate() can go on
    // with its loop.
    if (offset < runBegin || offset > runEnd || runEnd - offset < size) {
        return std::nullopt;
    }
    // The run splits into what stays free before and after the place.
    removeFreeRun(runBegin, runSize);
    if (offset > runBegin) {
        addFreeRun(runBegin, offset - runBegin);
    }
    if (offset + size < runEnd) {
        addFreeRun(offset + size, runEnd - offset - size);
    }
    return offset;
}

std::optional<uint64_t> D3D12RangeAllocator::allocate(uint64_t size, uint64_t alignment, bool atEnd) {
    if (size == 0 || alignment == 0) {
        return std::nullopt;
    }
    if (atEnd) {
        if (freeRuns.empty()) {
            return std::nullopt;
        }
        const auto last = std::prev(freeRuns.end());
        // The last free run must reach the capacity; otherwise the tail is in use, and gaps lower
        // down are not considered.
        if (last->first + last->second != capacity) {
            return std::nullopt;
        }
        return place(last->first, last->second, size, alignment);
    }
    // The smallest run that fits keeps the large ones whole; among runs of
    // one size, the one that became free first.
    for (auto entry = runsBySize.lower_bound(size); entry != runsBySize.end(); ++entry) {
        if (auto offset = place(entry->second, entry->first, size, alignment)) {
            return offset;
        }
    }
    return std::nullopt;
}

void D3D12RangeAllocator::free(uint64_t offset, uint64_t size) {
    // With 0 to 64 and 128 to 256 free, freeing 64 to 128 joins both neighbours into one run from
    // 0 to 256. Merging at once keeps free runs from touching, which isEmpty() relies on. The
    // caller must pass the offset and size it was given, as allocations are not recorded.
    const auto next = freeRuns.lower_bound(offset);
    if (next != freeRuns.begin()) {
        const auto previous = std::prev(next);
        if (previous->first + previous->second == offset) {
            const uint64_t previousBegin = previous->first;
            size += previous->second;
            removeFreeRun(previousBegin, previous->second);
            offset = previousBegin;
        }
    }
    const auto following = freeRuns.find(offset + size);
    if (following != freeRuns.end()) {
        const uint64_t followingSize = following->second;
        removeFreeRun(offset + size, followingSize);
        size += followingSize;
    }
    addFreeRun(offset, size);
}

bool D3D12RangeAllocator::isEmpty() const { return freeRuns.size() == 1 && freeRuns.begin()->second == capacity; }

} // namespace gpu
