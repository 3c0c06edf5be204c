/*
 * Drives the heap through its public calls alone, on arenas taken from ordinary vectors. Each test
 * places a heap with init, which must succeed before the other calls mean anything, then allocates
 * and releases blocks and judges the outcome by returned pointers, block contents and the counts
 * from diagnostics. Since the heap's whole state lies in the arena's bytes, the tests share
 * nothing and one of them can move a heap with memcpy.
 */
#include <constant_time_heap/heap.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace heap = constant_time_heap;

namespace {

// An arena whose start is aligned like console RAM.
struct Arena {
    // The spare 16 bytes pay for the shift in base(), so `size` bytes stay usable after it.
    explicit Arena(std::size_t size) : storage(size + heap::alignment) {}
    uint8_t* base() {
        const auto address = reinterpret_cast<uintptr_t>(storage.data());
        // An address ending in 8 moves up by 8; for one already aligned, the outer remainder turns
        // a shift of 16 into 0.
        return storage.data() + (heap::alignment - address % heap::alignment) % heap::alignment;
    }
    std::vector<uint8_t> storage;
};

} // namespace

TEST(ConstantTimeHeap, InitRefusesUnusableArenas) {
    Arena arena(4096);
    EXPECT_FALSE(heap::init(nullptr, 4096));
    // Only the alignment is wrong here: the 1024 bytes lie inside the storage and would be enough.
    EXPECT_FALSE(heap::init(arena.base() + 8, 1024));
    // The heap's record takes 144 bytes and the smallest fragment 32, so 64 bytes cannot hold
    // both.
    EXPECT_FALSE(heap::init(arena.base(), 64));
    EXPECT_TRUE(heap::init(arena.base(), 4096));
}

TEST(ConstantTimeHeap, BlocksAreAlignedAndRequestsBeyondTheArenaFail) {
    Arena arena(1 << 16);
    ASSERT_TRUE(heap::init(arena.base(), 1 << 16));
    // With the 16-byte header, 16 bytes just fill a 32-byte fragment, while 17 need 64.
    for (std::size_t amount : {1u, 15u, 16u, 17u, 100u, 1000u}) {
        void* block = heap::allocate(arena.base(), amount);
        ASSERT_NE(block, nullptr) << amount;
        EXPECT_EQ((static_cast<uint8_t*>(block) - arena.base()) % heap::alignment, 0u);
    }
    EXPECT_EQ(heap::allocate(arena.base(), 0), nullptr);
    EXPECT_EQ(heap::allocate(arena.base(), 1 << 16), nullptr);
    // Refused by the capacity check before the amount is narrowed to 32 bits, where adding the
    // header would wrap.
    EXPECT_EQ(heap::allocate(arena.base(), SIZE_MAX), nullptr);
}

TEST(ConstantTimeHeap, ReleasedNeighboursMergeBackIntoOneBlock) {
    constexpr std::size_t size = 1 << 16;
    Arena arena(size);
    ASSERT_TRUE(heap::init(arena.base(), size));
    const std::size_t capacity = heap::diagnostics(arena.base()).capacity;
    // The largest power of two the capacity holds, less its record.
    const std::size_t largest = std::bit_floor(capacity) - heap::alignment;

    std::vector<void*> blocks;
    // Each request takes 100 + 16 bytes, rounded up to 128. The capacity of 65376 gives 510 such
    // blocks and leaves 96 bytes free, too few for another.
    while (void* block = heap::allocate(arena.base(), 100)) {
        blocks.push_back(block);
    }
    ASSERT_GT(blocks.size(), 100u);
    EXPECT_EQ(heap::allocate(arena.base(), largest), nullptr);
    // Odd ones first, so every later release merges on both sides.
    for (std::size_t i = 1; i < blocks.size(); i += 2) {
        heap::release(arena.base(), blocks[i]);
    }
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        heap::release(arena.base(), blocks[i]);
    }
    EXPECT_EQ(heap::diagnostics(arena.base()).allocated, 0u);
    // Succeeds only if the pieces merged: it needs one free fragment of at least 32768 bytes.
    EXPECT_NE(heap::allocate(arena.base(), largest), nullptr);
}

TEST(ConstantTimeHeap, ReleaseIgnoresWhatIsNotALiveBlock) {
    Arena arena(4096);
    ASSERT_TRUE(heap::init(arena.base(), 4096));
    auto* block = static_cast<uint8_t*>(heap::allocate(arena.base(), 64));
    ASSERT_NE(block, nullptr);
    const std::size_t in_use = heap::diagnostics(arena.base()).allocated;
    uint8_t outside = 0;
    heap::release(arena.base(), nullptr);
    heap::release(arena.base(), &outside);
    // The header would then be read from the block's own contents, which are still zero and so
    // lack the tag.
    heap::release(arena.base(), block + 16);
    heap::release(arena.base(), block + 4);
    heap::release(arena.base(), arena.base());
    EXPECT_EQ(heap::diagnostics(arena.base()).allocated, in_use);
    heap::release(arena.base(), block);
    // The first release cleared the tag, so the second changes nothing; otherwise the count would
    // be reduced twice.
    heap::release(arena.base(), block);
    EXPECT_EQ(heap::diagnostics(arena.base()).allocated, 0u);
}

// Console RAM is restored from a save state at whatever host address the new
// process got: the heap must carry on from a byte copy of its arena.
TEST(ConstantTimeHeap, ACopiedArenaKeepsWorking) {
    constexpr std::size_t size = 1 << 14;
    Arena first(size);
    ASSERT_TRUE(heap::init(first.base(), size));
    auto* kept = static_cast<uint8_t*>(heap::allocate(first.base(), 200));
    void* dropped = heap::allocate(first.base(), 300);
    std::memset(kept, 0xAB, 200);

    Arena second(size);
    std::memcpy(second.base(), first.base(), size);
    // Wiping the original exposes any dependence on the old arena.
    std::memset(first.base(), 0, size);
    const std::ptrdiff_t kept_offset = kept - first.base();
    heap::release(second.base(), second.base() + (static_cast<uint8_t*>(dropped) - first.base()));
    auto* fresh = static_cast<uint8_t*>(heap::allocate(second.base(), 300));
    ASSERT_NE(fresh, nullptr);
    // The released fragment merged with the free space behind it, and an allocation takes the low
    // end of a fragment, so the same offset comes back.
    EXPECT_EQ(fresh - second.base(), static_cast<uint8_t*>(dropped) - first.base());
    EXPECT_EQ(second.base()[kept_offset + 199], 0xAB);
}

// Random traffic against a model: blocks never overlap, their contents
// survive other blocks' traffic and the use count adds up.
TEST(ConstantTimeHeap, RandomTrafficKeepsBlocksApartAndIntact) {
    constexpr std::size_t size = 1 << 20;
    Arena arena(size);
    ASSERT_TRUE(heap::init(arena.base(), size));
    // The fixed seed repeats the same traffic in each run.
    std::mt19937 random(12345);
    std::map<uint8_t*, std::pair<std::size_t, uint8_t>> live;

    for (int step = 0; step < 20000; step++) {
        // An empty model forces an allocation, which also keeps the remainder by live.size() below
        // from dividing by zero.
        if (live.empty() || random() % 3 != 0) {
            const std::size_t amount = 1 + random() % (random() % 8 == 0 ? 20000 : 300);
            auto* block = static_cast<uint8_t*>(heap::allocate(arena.base(), amount));
            if (block == nullptr) {
                // A full heap is a valid outcome here; the step is skipped and later releases make
                // room.
                continue;
            }
            ASSERT_GE(block, arena.base());
            ASSERT_LE(block + amount, arena.base() + size);
            // The map is ordered by address and its blocks are already disjoint, so checking the
            // nearest neighbour on either side is enough.
            const auto after = live.lower_bound(block);
            if (after != live.end()) {
                ASSERT_LE(block + amount, after->first);
            }
            if (after != live.begin()) {
                const auto before = std::prev(after);
                ASSERT_LE(before->first + before->second.first, block);
            }
            const auto fill = static_cast<uint8_t>(random());
            std::memset(block, fill, amount);
            live[block] = {amount, fill};
        } else {
            auto victim = live.begin();
            std::advance(victim, random() % live.size());
            const auto [amount, fill] = victim->second;
            // Checked just before release, as freeing writes list links into the block's first
            // bytes.
            for (std::size_t i = 0; i < amount; i++) {
                ASSERT_EQ(victim->first[i], fill);
            }
            heap::release(arena.base(), victim->first);
            live.erase(victim);
        }
    }
    for (const auto& [block, record] : live) {
        heap::release(arena.base(), block);
    }
    EXPECT_EQ(heap::diagnostics(arena.base()).allocated, 0u);
}
