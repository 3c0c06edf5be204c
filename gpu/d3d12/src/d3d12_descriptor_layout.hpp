#pragma once

#include "gpu/render_records.hpp"

#include <cstdint>
#include <vector>

namespace gpu {

// Where each descriptor index of a set lives: its type and its slot from
// the start of its run (view heap or sampler heap). The slots follow the
// offsets of the descriptor tables that a root signature built from the
// same description points at.
struct D3D12DescriptorLayout {
    // Descriptors of immutable-sampler ranges live in the root signature,
    // not in a heap: writes to them are dropped.
    static constexpr uint32_t noSlot = 0xFFFFFFFF;

    std::vector<RenderDescriptorRangeType> types;
    std::vector<uint32_t> relativeSlots;
    uint32_t viewCount = 0;
    uint32_t samplerCount = 0;

    // The slot of a descriptor index; indices past the last continue the
    // boundless range one slot each. noSlot when the set has no such slot.
    uint32_t relativeSlotOf(uint32_t descriptorIndex) const;
    RenderDescriptorRangeType typeOf(uint32_t descriptorIndex) const;
};

D3D12DescriptorLayout layoutDescriptorSet(const RenderDescriptorSetDesc& desc);

} // namespace gpu
