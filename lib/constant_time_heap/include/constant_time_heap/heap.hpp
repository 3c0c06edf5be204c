// A heap with constant-time allocation and release, kept entirely inside the
// arena it manages: its records hold offsets from the arena start, never host
// pointers. Requests are rounded up to powers of two and served from
// segregated free lists, so the worst-case fragmentation is bounded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace constant_time_heap {

// Every block starts at this alignment relative to the arena start.
inline constexpr std::size_t alignment = 16;

// Places a heap in [arena, arena + size). Fails when the arena is not
// aligned, is too small for the heap's records and one block, or is too
// large for 32-bit offsets.
bool init(uint8_t* arena, std::size_t size);

// Null when no free block is large enough, or for a request of 0 bytes.
void* allocate(uint8_t* arena, std::size_t amount);

// Returns a block to the heap. Null, and anything that is not a block this
// heap handed out and still holds, is ignored.
void release(uint8_t* arena, void* block);

struct Diagnostics {
    // Bytes the heap can hand out, block records included.
    std::size_t capacity = 0;
    // Bytes in blocks now in use, block records included.
    std::size_t allocated = 0;
};
Diagnostics diagnostics(const uint8_t* arena);

} // namespace constant_time_heap
