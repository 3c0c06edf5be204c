#pragma once

#include <cstdint>
#include <map>
#include <optional>

// Hands out aligned runs of a fixed span (bytes of a memory block, slots of
// a descriptor heap). Runs never overlap; a freed run joins its free
// neighbours, so a span emptied again is one run as at the start. The
// caller locks.

namespace gpu {

class D3D12RangeAllocator {
public:
    explicit D3D12RangeAllocator(uint64_t capacity);

    // The first free place that fits, or none when no free run can take
    // the size. With atEnd, only the free run that reaches the end of the
    // span is used, so allocations follow one another as on a stack.
    std::optional<uint64_t> allocate(uint64_t size, uint64_t alignment = 1, bool atEnd = false);
    void free(uint64_t offset, uint64_t size);

    uint64_t getCapacity() const { return capacity; }
    bool isEmpty() const;

private:
    uint64_t capacity;
    // Free runs by offset, each with its size.
    std::map<uint64_t, uint64_t> freeRuns;
};

} // namespace gpu
