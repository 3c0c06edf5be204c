#pragma once

#include <cstdint>
#include <map>
#include <optional>

// Hands out aligned runs of a fixed span (bytes of a memory block, slots of
// a descriptor heap), best fit first. Runs never overlap; a freed run joins
// its free neighbours, so a span emptied again is one run as at the start.
// The caller locks.

namespace gpu {

class D3D12RangeAllocator {
public:
    explicit D3D12RangeAllocator(uint64_t capacity);

    // A place in the smallest free run that can take the size (of equal
    // runs, the one free longest), or none. With atEnd, only the free run that reaches the end of the
    // span is used, so allocations follow one another as on a stack.
    std::optional<uint64_t> allocate(uint64_t size, uint64_t alignment = 1, bool atEnd = false);
    void free(uint64_t offset, uint64_t size);

    uint64_t getCapacity() const { return capacity; }
    bool isEmpty() const;

private:
    void addFreeRun(uint64_t offset, uint64_t size);
    void removeFreeRun(uint64_t offset, uint64_t size);
    std::optional<uint64_t> place(uint64_t runBegin, uint64_t runSize, uint64_t size, uint64_t alignment);

    uint64_t capacity;
    // Free runs by offset, each with its size, and the same runs by size in
    // the order they became free.
    std::map<uint64_t, uint64_t> freeRuns;
    std::multimap<uint64_t, uint64_t> runsBySize;
};

} // namespace gpu
