/*
 * Checks how a set's ranges are turned into heap slots, without a device or a heap. Descriptor
 * indices run through the ranges in order, while views and samplers are numbered separately
 * because D3D12 keeps them in different heaps. An index is therefore not a slot: relativeSlotOf
 * and typeOf do the mapping, and also continue a boundless last range beyond the stored entries.
 */
#include "d3d12_descriptor_layout.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;
using T = RenderDescriptorRangeType;

// The result points into the vector, which must outlive it. A temporary is fine only if the layout
// is made within the same expression.
RenderDescriptorSetDesc setOf(const std::vector<RenderDescriptorRange>& ranges, bool boundless = false,
                              uint32_t boundlessSize = 0) {
    return {ranges.data(), static_cast<uint32_t>(ranges.size()), boundless, boundlessSize};
}

TEST(D3D12DescriptorLayout, ViewsAndSamplersCountInTheirOwnHeaps) {
    const std::vector<RenderDescriptorRange> ranges = {{T::CONSTANT_BUFFER, 1, 0, nullptr},
                                                       {T::SAMPLER, 2, 1, nullptr},
                                                       {T::TEXTURE, 2, 3, nullptr},
                                                       {T::SAMPLER, 1, 5, nullptr}};
    const D3D12DescriptorLayout layout = layoutDescriptorSet(setOf(ranges));
    EXPECT_EQ(layout.viewCount, 3u);
    EXPECT_EQ(layout.samplerCount, 3u);
    EXPECT_EQ(layout.types,
              (std::vector<T>{T::CONSTANT_BUFFER, T::SAMPLER, T::SAMPLER, T::TEXTURE, T::TEXTURE, T::SAMPLER}));
    // Views take 0, 1, 2 at indices 0, 3, 4, and samplers take 0, 1, 2 at indices 1, 2, 5.
    EXPECT_EQ(layout.relativeSlots, (std::vector<uint32_t>{0, 0, 1, 1, 2, 2}));
}

TEST(D3D12DescriptorLayout, ABoundlessLastRangeReservesItsSizeAndIndicesContinueIt) {
    const std::vector<RenderDescriptorRange> ranges = {{T::CONSTANT_BUFFER, 2, 0, nullptr},
                                                       {T::TEXTURE, 1, 2, nullptr}};
    const D3D12DescriptorLayout layout = layoutDescriptorSet(setOf(ranges, true, 1000));
    // The boundless size replaces the last range's own count of 1: 2 + 1000, not 2 + 1 + 1000.
    EXPECT_EQ(layout.viewCount, 1002u);
    EXPECT_EQ(layout.types.size(), 3u);
    EXPECT_EQ(layout.relativeSlotOf(2), 2u);
    // 999 reaches index 1001, the last of the 1002 slots.
    for (uint32_t k : {1u, 7u, 999u}) {
        EXPECT_EQ(layout.relativeSlotOf(2 + k), 2 + k) << k;
        EXPECT_EQ(layout.typeOf(2 + k), T::TEXTURE) << k;
    }
}

TEST(D3D12DescriptorLayout, ImmutableSamplersTakeNoSlot) {
    // It is the array being present that makes the range immutable; the null sampler inside
    // doesn't matter.
    const RenderSampler* samplers[1] = {nullptr};
    const std::vector<RenderDescriptorRange> first = {{T::SAMPLER, 1, 0, samplers}, {T::TEXTURE, 1, 1, nullptr}};
    const D3D12DescriptorLayout layout = layoutDescriptorSet(setOf(first));
    EXPECT_EQ(layout.samplerCount, 0u);
    EXPECT_EQ(layout.viewCount, 1u);
    EXPECT_EQ(layout.relativeSlotOf(0), D3D12DescriptorLayout::noSlot);
    // The immutable sampler still uses up index 0, but the texture at index 1 gets the first view
    // slot.
    EXPECT_EQ(layout.relativeSlotOf(1), 0u);

    const std::vector<RenderDescriptorRange> only = {{T::SAMPLER, 1, 0, samplers}};
    const D3D12DescriptorLayout onlyImmutable = layoutDescriptorSet(setOf(only));
    EXPECT_EQ(onlyImmutable.samplerCount, 0u);
    EXPECT_EQ(onlyImmutable.viewCount, 0u);
}

TEST(D3D12DescriptorLayout, AnEmptySetHasNoSlots) {
    // Boundless with no last range to extend, so the size of 10 must reserve nothing.
    const D3D12DescriptorLayout layout = layoutDescriptorSet(setOf({}, true, 10));
    EXPECT_EQ(layout.viewCount, 0u);
    EXPECT_EQ(layout.relativeSlotOf(0), D3D12DescriptorLayout::noSlot);
    EXPECT_EQ(layout.typeOf(0), T::UNKNOWN);
}

} // namespace
