/*
 * Makes the backend's setup choices as plain functions: which device and queue families to use,
 * how large texture arrays and memory blocks are, and a few presentation values. They work only on
 * the arguments passed in, call no Vulkan function and keep no state, so each can be called alone
 * and in any order.
 */
#include "gpu/vulkan/device_choice.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace gpu {

// Picks the highest score, with the earliest candidate winning a tie; a name match overrides the
// score and ends the search. For types 1, 2, 2 and no name match the scores are 3, 4, 4, so index
// 1 is returned. The result is -1 for an empty list, or when nothing scores above 0 and no name
// matches.
int chooseDevice(const std::vector<PhysicalDeviceCandidate>& candidates, const std::string& preferredName) {
    static constexpr uint32_t typeScores[] = {0, 3, 4, 2, 1};
    int chosen = -1;
    uint32_t bestScore = 0;
    for (size_t i = 0; i < candidates.size(); i++) {
        const auto type = static_cast<uint32_t>(candidates[i].type);
        // Guards the table lookup below; such a candidate is passed over even if its name matches.
        if (type > 4)
            continue;
        const uint32_t score = typeScores[type];
        const bool named = candidates[i].name == preferredName;
        if (score > bestScore || named) {
            chosen = static_cast<int>(i);
            bestScore = score;
        }
        if (named)
            break;
    }
    return chosen;
}

QueueFamilyChoice chooseQueueFamilies(const std::vector<VkQueueFamilyProperties>& families) {
    QueueFamilyChoice choice;
    choice.used.assign(families.size(), false);
    // Looks for the most specialised family: of those with all the required flags, the one with
    // the fewest flags. Given graphics+compute+transfer, transfer, and compute+transfer families
    // in that order, direct gets 0, compute gets 2 and copy gets 1.
    auto pick = [&](VkQueueFlags required) {
        int chosen = -1;
        for (size_t i = 0; i < families.size(); i++) {
            const VkQueueFlags flags = families[i].queueFlags;
            if ((flags & required) != required)
                continue;
            if (chosen < 0) {
                chosen = static_cast<int>(i);
                continue;
            }
            const VkQueueFamilyProperties& current = families[chosen];
            const int bits = std::popcount(flags);
            const int currentBits = std::popcount(current.queueFlags);
            if (bits < currentBits) {
                chosen = static_cast<int>(i);
            } else if (bits == currentBits) {
                // With equal flag counts, more queues wins at once. Otherwise an unused family
                // replaces one already picked, even if it has fewer queues, which spreads the
                // kinds over separate hardware.
                if (families[i].queueCount > current.queueCount)
                    chosen = static_cast<int>(i);
                else if (choice.used[chosen] && !choice.used[i])
                    chosen = static_cast<int>(i);
            }
        }
        if (chosen < 0) {
            // The 0 returned here is also a valid index, so callers must look at allKindsFound to
            // tell the two apart.
            choice.allKindsFound = false;
            return 0u;
        }
        choice.used[chosen] = true;
        return static_cast<uint32_t>(chosen);
    };
    choice.direct = pick(VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT);
    choice.compute = pick(VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT);
    choice.copy = pick(VK_QUEUE_TRANSFER_BIT);
    return choice;
}

// Shares the descriptors left after the fixed reserves between the two arrays. With 128 for all
// three limits, 128 - 49 = 79, then 79 - 4 = 75, giving 15 for TMEM and 60 for 2D. If a condition
// fails, the sizes keep their defaults.
TextureArraySizes chooseTextureArraySizes(const TextureArrayLimits& limits) {
    const uint32_t resources = limits.perStageResources >= 49 ? limits.perStageResources - 49 : 0;
    uint32_t n = std::min({resources, limits.perSetSampledImages, limits.perStageSampledImages});
    n = n >= 4 ? n - 4 : 0;
    TextureArraySizes sizes;
    if (limits.shortTextureArrays && !limits.raytracing && limits.compactWished && n >= 64 &&
        limits.dynamicImageIndexing) {
        sizes.sizeTMEM = n / 5;
        // Subtracting keeps the sum exact despite rounding: 64 splits into 12 and 52, while 64 * 4
        // / 5 would give 51 and lose one.
        sizes.size2D = n - n / 5;
    }
    return sizes;
}

BlockSizeChoice chooseBlockSize(const char* blockMegabytes, const char* lean) {
    BlockSizeChoice choice;
    // A block size that is set wins over lean even when it is unusable: "abc" parses as 0, so the
    // default choice is returned. For lean only its presence counts, not its text.
    if (blockMegabytes != nullptr) {
        const long megabytes = std::atol(blockMegabytes);
        if (megabytes >= 1) {
            choice.preferredBlockSize = static_cast<uint64_t>(megabytes) * 1024 * 1024;
            choice.appliesToSmallHeaps = true;
        }
        return choice;
    }
    if (lean != nullptr) {
        choice.preferredBlockSize = 4ull * 1024 * 1024;
        choice.appliesToSmallHeaps = true;
    }
    return choice;
}

uint32_t clampImageCount(uint32_t requested, uint32_t surfaceMinimum, uint32_t surfaceMaximum) {
    const uint32_t maximum = surfaceMaximum < surfaceMinimum ? surfaceMinimum : surfaceMaximum;
    return std::clamp(requested, surfaceMinimum, maximum);
}

VkPipelineStageFlags semaphoreWaitStage(VkQueueFlags familyFlags) {
    if (familyFlags & VK_QUEUE_GRAPHICS_BIT)
        return VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    return VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
}

uint32_t refreshRateFromCycle(uint64_t cycleNanoseconds) {
    if (cycleNanoseconds == 0)
        return 0;
    // Rounds to nearest because cycles are whole nanoseconds: 16666667 gives 59.9999988, which
    // truncation would turn into 59.
    return static_cast<uint32_t>(std::lround(1e9 / static_cast<double>(cycleNanoseconds)));
}

} // namespace gpu
