#include "gpu/d3d12/d3d12_range_allocator.hpp"

#include <iterator>

namespace gpu {

D3D12RangeAllocator::D3D12RangeAllocator(uint64_t capacity) : capacity(capacity) {
    if (capacity > 0) {
        freeRuns.emplace(0, capacity);
    }
}

std::optional<uint64_t> D3D12RangeAllocator::allocate(uint64_t size, uint64_t alignment, bool atEnd) {
    if (size == 0 || alignment == 0) {
        return std::nullopt;
    }
    auto run = freeRuns.begin();
    if (atEnd) {
        if (freeRuns.empty()) {
            return std::nullopt;
        }
        run = std::prev(freeRuns.end());
        if (run->first + run->second != capacity) {
            return std::nullopt;
        }
    }
    for (; run != freeRuns.end(); ++run) {
        const uint64_t runBegin = run->first;
        const uint64_t runEnd = runBegin + run->second;
        const uint64_t offset = (runBegin + alignment - 1) / alignment * alignment;
        if (offset < runBegin || offset > runEnd || runEnd - offset < size) {
            continue;
        }
        // The run splits into what stays free before and after the place.
        freeRuns.erase(run);
        if (offset > runBegin) {
            freeRuns.emplace(runBegin, offset - runBegin);
        }
        if (offset + size < runEnd) {
            freeRuns.emplace(offset + size, runEnd - offset - size);
        }
        return offset;
    }
    return std::nullopt;
}

void D3D12RangeAllocator::free(uint64_t offset, uint64_t size) {
    auto inserted = freeRuns.emplace(offset, size).first;
    const auto next = std::next(inserted);
    if (next != freeRuns.end() && offset + size == next->first) {
        inserted->second += next->second;
        freeRuns.erase(next);
    }
    if (inserted != freeRuns.begin()) {
        const auto previous = std::prev(inserted);
        if (previous->first + previous->second == offset) {
            previous->second += inserted->second;
            freeRuns.erase(inserted);
        }
    }
}

bool D3D12RangeAllocator::isEmpty() const {
    return freeRuns.size() == 1 && freeRuns.begin()->second == capacity;
}

} // namespace gpu
