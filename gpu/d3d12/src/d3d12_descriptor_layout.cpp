/*
 * Flattens the ranges of a descriptor set into two parallel lists, type and relative slot, indexed
 * by descriptor. Views and samplers count their slots separately because they live in different
 * heaps. The final counts are the run lengths to allocate.
 */
#include "d3d12_descriptor_layout.hpp"

#include <algorithm>

namespace gpu {

namespace {

void appendRange(D3D12DescriptorLayout& layout, const RenderDescriptorRange& range, uint32_t descriptors,
                 uint32_t slotsTaken) {
    const bool sampler = range.type == RenderDescriptorRangeType::SAMPLER;
    for (uint32_t i = 0; i < descriptors; i++) {
        layout.types.push_back(range.type);
        // The index still takes an entry, which keeps later indices aligned, but no counter moves.
        if (range.immutableSampler != nullptr) {
            layout.relativeSlots.push_back(D3D12DescriptorLayout::noSlot);
            continue;
        }
        uint32_t& counter = sampler ? layout.samplerCount : layout.viewCount;
        layout.relativeSlots.push_back(counter);
        counter += slotsTaken;
    }
}

} // namespace

D3D12DescriptorLayout layoutDescriptorSet(const RenderDescriptorSetDesc& desc) {
    D3D12DescriptorLayout layout;
    const bool boundless = desc.lastRangeIsBoundless && desc.descriptorRangesCount > 0;
    const uint32_t fixedRanges = boundless ? desc.descriptorRangesCount - 1 : desc.descriptorRangesCount;
    for (uint32_t i = 0; i < fixedRanges; i++) {
        appendRange(layout, desc.descriptorRanges[i], desc.descriptorRanges[i].count, 1);
    }
    if (boundless) {
        // One entry stands for the whole boundless range while its full size is reserved. Two
        // fixed views and a boundless range of 100 views give slots 0, 1, 2 and a viewCount of
        // 102.
        appendRange(layout, desc.descriptorRanges[fixedRanges], 1, desc.boundlessRangeSize);
    }
    return layout;
}

uint32_t D3D12DescriptorLayout::relativeSlotOf(uint32_t descriptorIndex) const {
    if (relativeSlots.empty()) {
        return noSlot;
    }
    const uint32_t last = static_cast<uint32_t>(relativeSlots.size() - 1);
    const uint32_t known = std::min(descriptorIndex, last);
    if (relativeSlots[known] == noSlot) {
        return noSlot;
    }
    // In that example index 7 is held to entry 2 and gives 2 + 5 = 7. No upper bound is applied
    // here; the caller compares the result with its run.
    return relativeSlots[known] + (descriptorIndex - known);
}

RenderDescriptorRangeType D3D12DescriptorLayout::typeOf(uint32_t descriptorIndex) const {
    if (types.empty()) {
        return RenderDescriptorRangeType::UNKNOWN;
    }
    return types[std::min<size_t>(descriptorIndex, types.size() - 1)];
}

} // namespace gpu
