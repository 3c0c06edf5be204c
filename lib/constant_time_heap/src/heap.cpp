#include <constant_time_heap/heap.hpp>

#include <algorithm>
#include <bit>

namespace constant_time_heap {

namespace {

constexpr uint32_t bin_count = 32;

// The heap's own record at offset 0 of the arena; offset 0 therefore never
// names a fragment and serves as the null link.
struct Instance {
    uint32_t bins[bin_count];
    uint32_t nonempty_bin_mask;
    uint32_t capacity;
    uint32_t allocated;
    uint32_t fragments_end;
};
constexpr uint32_t instance_size = (sizeof(Instance) + alignment - 1) / alignment * alignment;

// Every fragment, in address order, starts with this record.
struct FragmentHeader {
    uint32_t next;
    uint32_t prev;
    uint32_t size;
    // used_tag XOR the fragment's offset while handed out, 0 while free: a
    // release of something that is not a live block is recognised.
    uint32_t used;
};
// Free fragments also carry their free-list links after the header.
struct FreeFragment {
    FragmentHeader header;
    uint32_t next_free;
    uint32_t prev_free;
};
constexpr uint32_t header_size = sizeof(FragmentHeader);
static_assert(header_size == alignment);
// The smallest fragment holds the free-list links and keeps every fragment
// size a multiple of the alignment.
constexpr uint32_t fragment_size_min = 2 * alignment;
constexpr uint32_t used_tag = 0x55534544;

Instance& instance_of(uint8_t* arena) { return *reinterpret_cast<Instance*>(arena); }
FreeFragment& fragment_at(uint8_t* arena, uint32_t offset) { return *reinterpret_cast<FreeFragment*>(arena + offset); }

// Bin i holds free fragments of [2^i, 2^(i+1)) minimum sizes.
uint32_t bin_index(uint32_t size) { return static_cast<uint32_t>(std::bit_width(size / fragment_size_min)) - 1; }

void bin_insert(uint8_t* arena, uint32_t offset) {
    Instance& heap = instance_of(arena);
    FreeFragment& fragment = fragment_at(arena, offset);
    const uint32_t index = bin_index(fragment.header.size);
    fragment.next_free = heap.bins[index];
    fragment.prev_free = 0;
    if (heap.bins[index] != 0) {
        fragment_at(arena, heap.bins[index]).prev_free = offset;
    }
    heap.bins[index] = offset;
    heap.nonempty_bin_mask |= 1u << index;
}

void bin_remove(uint8_t* arena, uint32_t offset) {
    Instance& heap = instance_of(arena);
    FreeFragment& fragment = fragment_at(arena, offset);
    const uint32_t index = bin_index(fragment.header.size);
    if (fragment.next_free != 0) {
        fragment_at(arena, fragment.next_free).prev_free = fragment.prev_free;
    }
    if (fragment.prev_free != 0) {
        fragment_at(arena, fragment.prev_free).next_free = fragment.next_free;
    } else {
        heap.bins[index] = fragment.next_free;
        if (heap.bins[index] == 0) {
            heap.nonempty_bin_mask &= ~(1u << index);
        }
    }
}

// Links `second` after `first` in address order (either may be 0).
void link(uint8_t* arena, uint32_t first, uint32_t second) {
    if (first != 0) {
        fragment_at(arena, first).header.next = second;
    }
    if (second != 0) {
        fragment_at(arena, second).header.prev = first;
    }
}

bool is_free(uint8_t* arena, uint32_t offset) { return offset != 0 && fragment_at(arena, offset).header.used == 0; }

} // namespace

bool init(uint8_t* arena, std::size_t size) {
    if (arena == nullptr || reinterpret_cast<uintptr_t>(arena) % alignment != 0) {
        return false;
    }
    if (size > 0xFFFFFFF0u || size < instance_size + fragment_size_min) {
        return false;
    }
    const uint32_t capacity = static_cast<uint32_t>(size - instance_size) / fragment_size_min * fragment_size_min;
    Instance& heap = instance_of(arena);
    heap = Instance{};
    heap.capacity = capacity;
    heap.fragments_end = instance_size + capacity;

    FreeFragment& first = fragment_at(arena, instance_size);
    first.header = FragmentHeader{0, 0, capacity, 0};
    bin_insert(arena, instance_size);
    return true;
}

void* allocate(uint8_t* arena, std::size_t amount) {
    Instance& heap = instance_of(arena);
    // Fragments are powers of two no larger than the capacity, which is below
    // 2^32, so no request above 2^31 bytes can be served.
    constexpr std::size_t largest_fragment = 0x80000000u;
    if (amount == 0 || amount > heap.capacity || amount > largest_fragment - header_size) {
        return nullptr;
    }
    const uint32_t fragment_size =
        std::bit_ceil(std::max(static_cast<uint32_t>(amount) + header_size, fragment_size_min));
    // Any fragment in the optimal bin or above is at least fragment_size.
    const uint32_t candidates = heap.nonempty_bin_mask & (~0u << bin_index(fragment_size));
    if (candidates == 0) {
        return nullptr;
    }
    const uint32_t offset = heap.bins[std::countr_zero(candidates)];
    FreeFragment& fragment = fragment_at(arena, offset);
    bin_remove(arena, offset);

    const uint32_t leftover = fragment.header.size - fragment_size;
    if (leftover >= fragment_size_min) {
        const uint32_t rest = offset + fragment_size;
        const uint32_t after = fragment.header.next;
        fragment_at(arena, rest).header = FragmentHeader{0, 0, leftover, 0};
        fragment.header.size = fragment_size;
        link(arena, rest, after);
        link(arena, offset, rest);
        bin_insert(arena, rest);
    }
    fragment.header.used = used_tag ^ offset;
    heap.allocated += fragment.header.size;
    return arena + offset + header_size;
}

void release(uint8_t* arena, void* block) {
    if (block == nullptr) {
        return;
    }
    const Instance& heap = instance_of(arena);
    const uint8_t* bytes = static_cast<const uint8_t*>(block);
    if (bytes < arena + instance_size + header_size || bytes >= arena + heap.fragments_end) {
        return;
    }
    const uint32_t offset = static_cast<uint32_t>(bytes - arena) - header_size;
    if (offset % alignment != 0 || fragment_at(arena, offset).header.used != (used_tag ^ offset)) {
        return;
    }
    instance_of(arena).allocated -= fragment_at(arena, offset).header.size;

    uint32_t merged = offset;
    fragment_at(arena, merged).header.used = 0;
    const uint32_t prev = fragment_at(arena, offset).header.prev;
    const uint32_t next = fragment_at(arena, offset).header.next;
    if (is_free(arena, prev)) {
        bin_remove(arena, prev);
        fragment_at(arena, prev).header.size += fragment_at(arena, offset).header.size;
        link(arena, prev, next);
        merged = prev;
    }
    if (is_free(arena, next)) {
        bin_remove(arena, next);
        FragmentHeader& merged_header = fragment_at(arena, merged).header;
        merged_header.size += fragment_at(arena, next).header.size;
        link(arena, merged, fragment_at(arena, next).header.next);
    }
    bin_insert(arena, merged);
}

Diagnostics diagnostics(const uint8_t* arena) {
    const Instance& heap = *reinterpret_cast<const Instance*>(arena);
    return {heap.capacity, heap.allocated};
}

} // namespace constant_time_heap
