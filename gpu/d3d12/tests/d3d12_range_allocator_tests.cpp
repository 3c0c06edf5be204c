/*
 * Pins down how the allocator hands out offsets from a fixed range that starts at 0. A request
 * yields the offset of its run, or nullopt when no free run can hold it, and a run is freed by
 * passing its offset and size back. The later tests depend on the exact choice among free runs, so
 * each sequence of calls has to stay in its order.
 */
#include "gpu/d3d12/d3d12_range_allocator.hpp"

#include <gtest/gtest.h>

namespace {

using gpu::D3D12RangeAllocator;

TEST(D3D12RangeAllocator, RunsNeverOverlapAndExhaustionFails) {
    D3D12RangeAllocator allocator(10);
    EXPECT_EQ(allocator.allocate(4), 0u);
    EXPECT_EQ(allocator.allocate(4), 4u);
    EXPECT_EQ(allocator.allocate(3), std::nullopt);
    // Two units, 8 and 9, are left. The failed request for 3 took nothing, so 2 still fits
    // exactly.
    EXPECT_EQ(allocator.allocate(2), 8u);
    EXPECT_EQ(allocator.allocate(1), std::nullopt);
}

TEST(D3D12RangeAllocator, FreedNeighboursJoinIntoOneRun) {
    D3D12RangeAllocator allocator(12);
    const auto a = allocator.allocate(4);
    const auto b = allocator.allocate(4);
    const auto c = allocator.allocate(4);
    ASSERT_TRUE(a && b && c);
    allocator.free(*a, 4);
    allocator.free(*c, 4);
    // Two free runs of 4 with b between them: 8 does not fit yet.
    EXPECT_EQ(allocator.allocate(8), std::nullopt);
    allocator.free(*b, 4);
    EXPECT_TRUE(allocator.isEmpty());
    EXPECT_EQ(allocator.allocate(12), 0u);
}

TEST(D3D12RangeAllocator, AlignmentSkipsToTheNextMultiple) {
    struct Case {
        uint64_t first, size, alignment;
        std::optional<uint64_t> expected;
    };
    // With 1 unit taken, alignment 8 moves the start from 1 to 8. In the fourth case the start
    // moves to 16, and 16 + 17 = 33 exceeds 32, although 31 units are free. Zero alignment and
    // zero size are refused.
    const Case cases[] = {
        {1, 8, 8, 8},
        {8, 8, 8, 8},
        {1, 8, 16, 16},
        {1, 17, 16, std::nullopt},
        {0, 4, 0, std::nullopt},
        {0, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        D3D12RangeAllocator allocator(32);
        if (c.first > 0) {
            ASSERT_EQ(allocator.allocate(c.first), 0u);
        }
        EXPECT_EQ(allocator.allocate(c.size, c.alignment), c.expected)
            << c.first << " " << c.size << " " << c.alignment;
    }
}

TEST(D3D12RangeAllocator, AtEndUsesOnlyTheRunReachingTheEnd) {
    D3D12RangeAllocator allocator(16);
    const auto a = allocator.allocate(4, 1, true);
    const auto b = allocator.allocate(4, 1, true);
    ASSERT_EQ(a, 0u);
    ASSERT_EQ(b, 4u);
    allocator.free(*a, 4);
    // The hole at the front is not used; the end still is.
    EXPECT_EQ(allocator.allocate(4, 1, true), 8u);
    EXPECT_EQ(allocator.allocate(4, 1, true), 12u);
    EXPECT_EQ(allocator.allocate(4, 1, true), std::nullopt);
    // Without the end flag the freed hole at 0 is usable again.
    EXPECT_EQ(allocator.allocate(4), 0u);
}

} // namespace

namespace {

TEST(D3D12RangeAllocator, TheSmallestFittingRunWinsAndOfEqualOnesTheFirstFreed) {
    D3D12RangeAllocator allocator(16);
    EXPECT_EQ(allocator.allocate(3), 0u);
    EXPECT_EQ(allocator.allocate(5), 3u);
    EXPECT_EQ(allocator.allocate(3), 8u);
    // Free now: 5 at 11. Freeing the run at 3 adds a second run of 5.
    allocator.free(3, 5);
    // Two runs of 5 are free, at 3 and at 11. The one at 11 has been free longer, so it wins
    // despite its higher offset.
    EXPECT_EQ(allocator.allocate(4), 11u);
    // Free now: 5 at 3 and 1 at 15; 2 goes to the smallest that fits.
    EXPECT_EQ(allocator.allocate(2), 3u);
    EXPECT_EQ(allocator.allocate(1), 15u);
    EXPECT_EQ(allocator.allocate(3), 5u);
    EXPECT_EQ(allocator.allocate(1), std::nullopt);
}

TEST(D3D12RangeAllocator, NeighboursJoinInEitherOrder) {
    // A freed run has to join a free neighbour above it as well as one below it; each order tests
    // one of these.
    for (bool lowerFirst : {true, false}) {
        D3D12RangeAllocator allocator(8);
        ASSERT_EQ(allocator.allocate(4), 0u);
        ASSERT_EQ(allocator.allocate(4), 4u);
        allocator.free(lowerFirst ? 0 : 4, 4);
        allocator.free(lowerFirst ? 4 : 0, 4);
        EXPECT_TRUE(allocator.isEmpty()) << lowerFirst;
        EXPECT_EQ(allocator.allocate(8), 0u) << lowerFirst;
    }
}

} // namespace
