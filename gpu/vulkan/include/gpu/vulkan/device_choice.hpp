#pragma once

#include <volk.h>

#include <cstdint>
#include <string>
#include <vector>

// Decisions of device creation that need no device: which GPU, which queue
// families, how large the texture arrays and memory blocks are.

namespace gpu {

struct PhysicalDeviceCandidate {
    VkPhysicalDeviceType type;
    std::string name;
};

// Index of the device to take, or -1: the highest type score (integrated 3,
// discrete 4, virtual 2, CPU 1, other 0) wins, ties keep the earlier device,
// and an exact name match wins outright and ends the walk.
int chooseDevice(const std::vector<PhysicalDeviceCandidate>& candidates, const std::string& preferredName);

struct QueueFamilyChoice {
    uint32_t direct = 0;
    uint32_t compute = 0;
    uint32_t copy = 0;
    std::vector<bool> used;
    // False when some kind of work has no family; the device cannot be used
    // then: its queues for that kind would not exist. A family that does
    // direct work also does compute and copy work, so only a device without
    // a direct family is incomplete.
    bool allKindsFound = true;
};

// Three passes (direct, compute, copy) preferring the family with the fewest
// capability bits, then more queues, then one not used yet. A kind that no
// family can do keeps index 0 and clears allKindsFound.
QueueFamilyChoice chooseQueueFamilies(const std::vector<VkQueueFamilyProperties>& families);

struct TextureArrayLimits {
    uint32_t perStageResources;
    uint32_t perSetSampledImages;
    uint32_t perStageSampledImages;
    bool shortTextureArrays;
    bool raytracing;
    bool compactWished;
    bool dynamicImageIndexing;
};

struct TextureArraySizes {
    uint32_t size2D = 0;
    uint32_t sizeTMEM = 0;
};

TextureArraySizes chooseTextureArraySizes(const TextureArrayLimits& limits);

struct BlockSizeChoice {
    uint64_t preferredBlockSize = 0; // 0: the allocator's default
    bool appliesToSmallHeaps = false;
};

// From QUARN_VMA_BLOCK_MB and QUARN_LEAN (null when unset).
BlockSizeChoice chooseBlockSize(const char* blockMegabytes, const char* lean);

// The swap chain's image count, clamped to what the surface allows; a
// maximum below the minimum (0 means no limit) counts as the minimum.
uint32_t clampImageCount(uint32_t requested, uint32_t surfaceMinimum, uint32_t surfaceMaximum);

// The stage at which a submission waits for its semaphores: colour output
// where the family draws, every command where it only computes or copies
// (colour output is not a stage such queues have).
VkPipelineStageFlags semaphoreWaitStage(VkQueueFlags familyFlags);

// Refresh rate in hertz from a refresh cycle in nanoseconds, rounded to nearest.
uint32_t refreshRateFromCycle(uint64_t cycleNanoseconds);

} // namespace gpu
