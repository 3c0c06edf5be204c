/*
 * Checks, without a GPU, the functions that turn raw device facts into choices: the physical
 * device and queue families to use, the sizes of texture arrays and memory blocks, and a few swap
 * chain and pipeline values. The tests feed in plain structs and numbers, often from a table of
 * cases, and compare the results. They share no state, so their order does not matter.
 */
#include "gpu/vulkan/device_choice.hpp"
#include "gpu/vulkan/vulkan_pipelines.hpp"

#include <gtest/gtest.h>

namespace gpu {
namespace {

constexpr auto OTHER = VK_PHYSICAL_DEVICE_TYPE_OTHER;
constexpr auto INTEGRATED = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
constexpr auto DISCRETE = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
constexpr auto VIRTUAL = VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU;
constexpr auto CPU = VK_PHYSICAL_DEVICE_TYPE_CPU;

TEST(DeviceChoice, RanksByTypeAndHonoursTheName) {
    struct Case {
        std::vector<PhysicalDeviceCandidate> candidates;
        std::string preferred;
        int expected;
    };
    // A matching name beats the ranking, and an unknown name falls back to it. OTHER is taken only
    // by name: unnamed it gives -1, yet "odd" wins over a CPU device. Type 5 lies past CPU, which
    // is 4, and is refused even when named.
    const Case cases[] = {
        {{{DISCRETE, "first"}, {DISCRETE, "second"}}, "", 0},
        {{{DISCRETE, "dgpu"}, {INTEGRATED, "igpu"}}, "igpu", 1},
        {{{INTEGRATED, "igpu"}, {DISCRETE, "dgpu"}}, "igpu", 0},
        {{{INTEGRATED, "igpu"}, {DISCRETE, "dgpu"}}, "no such device", 1},
        {{{CPU, "llvmpipe"}, {VIRTUAL, "virtio"}, {INTEGRATED, "igpu"}}, "", 2},
        {{{OTHER, "odd"}}, "", -1},
        {{{OTHER, "odd"}, {CPU, "llvmpipe"}}, "odd", 0},
        {{{static_cast<VkPhysicalDeviceType>(5), "future"}}, "future", -1},
        {{}, "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseDevice(c.candidates, c.preferred), c.expected) << "preferred '" << c.preferred << "'";
}

VkQueueFamilyProperties family(VkQueueFlags flags, uint32_t count) {
    VkQueueFamilyProperties properties = {};
    properties.queueFlags = flags;
    properties.queueCount = count;
    return properties;
}

TEST(DeviceChoice, QueueFamiliesPreferTheLeastCapable) {
    constexpr VkQueueFlags all = VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT;
    constexpr VkQueueFlags compute = VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT;

    // Capability outranks queue count: the transfer-only family wins copy with 2 queues against 16
    // and 8.
    const QueueFamilyChoice typical =
        chooseQueueFamilies({family(all, 16), family(compute, 8), family(VK_QUEUE_TRANSFER_BIT, 2)});
    EXPECT_EQ(typical.direct, 0u);
    EXPECT_EQ(typical.compute, 1u);
    EXPECT_EQ(typical.copy, 2u);

    // One family serves everything.
    const QueueFamilyChoice single = chooseQueueFamilies({family(all, 1)});
    EXPECT_EQ(single.direct, 0u);
    EXPECT_EQ(single.compute, 0u);
    EXPECT_EQ(single.copy, 0u);
    EXPECT_EQ(single.used, std::vector<bool>({true}));

    // Equal capability: more queues win; at equal counts an unused family
    // replaces a used one.
    const QueueFamilyChoice twins = chooseQueueFamilies({family(compute, 2), family(compute, 2), family(all, 1)});
    // Only family 2 can do direct work. Compute takes family 0, so copy goes to the equal but
    // unused family 1.
    EXPECT_EQ(twins.direct, 2u);
    EXPECT_EQ(twins.compute, 0u);
    EXPECT_EQ(twins.copy, 1u);

    const QueueFamilyChoice more = chooseQueueFamilies({family(all, 1), family(compute, 1), family(compute, 4)});
    EXPECT_EQ(more.compute, 2u);

    // With no families the indices are still 0, so an index alone does not prove that a family
    // exists; allKindsFound does.
    const QueueFamilyChoice none = chooseQueueFamilies({});
    EXPECT_EQ(none.direct, 0u);
    EXPECT_EQ(none.copy, 0u);
    EXPECT_TRUE(typical.allKindsFound);
    EXPECT_TRUE(single.allKindsFound);
}

// A device where no family does graphics, compute and transfer work is
// refused: its queues for direct work would not exist.
TEST(DeviceChoice, QueueFamiliesWithoutADirectFamilyAreIncomplete) {
    constexpr VkQueueFlags compute = VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT;
    // Flags do not add up across families: the last case has graphics and compute in one and
    // transfer in the other, and is still incomplete.
    const std::vector<VkQueueFamilyProperties> cases[] = {
        {},
        {family(compute, 4), family(VK_QUEUE_TRANSFER_BIT, 1)},
        {family(VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_TRANSFER_BIT, 4)},
        {family(VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT, 4), family(VK_QUEUE_TRANSFER_BIT, 1)},
    };
    for (const auto& families : cases) {
        EXPECT_FALSE(chooseQueueFamilies(families).allKindsFound) << families.size() << " families";
    }
}

TEST(DeviceChoice, TextureArraySizes) {
    struct Case {
        TextureArrayLimits limits;
        uint32_t size2D;
        uint32_t sizeTMEM;
    };
    // Both accepted rows give the second size as a quarter of the first, rounded down: 358 / 4 =
    // 89 and 157 / 4 = 39. Together they stay under the smallest limit, 447 of 500 and 196 of 200.
    // The other rows flip one flag or lower the first limit, and either turns both sizes to 0.
    const Case cases[] = {
        {{500, 1000, 1000, true, false, true, true}, 358, 89}, {{100, 1000, 1000, true, false, true, true}, 0, 0},
        {{500, 1000, 1000, false, false, true, true}, 0, 0},   {{500, 1000, 1000, true, true, true, true}, 0, 0},
        {{500, 1000, 1000, true, false, false, true}, 0, 0},   {{500, 1000, 1000, true, false, true, false}, 0, 0},
        {{40, 1000, 1000, true, false, true, true}, 0, 0},     {{1000, 200, 300, true, false, true, true}, 157, 39},
    };
    for (const Case& c : cases) {
        const TextureArraySizes sizes = chooseTextureArraySizes(c.limits);
        EXPECT_EQ(sizes.size2D, c.size2D) << "resources " << c.limits.perStageResources;
        EXPECT_EQ(sizes.sizeTMEM, c.sizeTMEM) << "resources " << c.limits.perStageResources;
    }
}

TEST(DeviceChoice, BlockSizeSwitches) {
    struct Case {
        const char* megabytes;
        const char* lean;
        uint64_t size;
        bool smallHeaps;
    };
    // The first setting wins whenever it is present: "0" and "many", which is no number, both give
    // 0 even with lean set. Lean counts only when the first is null, and then asks for 4 MiB.
    const Case cases[] = {
        {nullptr, nullptr, 0, false},
        {nullptr, "1", 4ull << 20, true},
        {"16", nullptr, 16ull << 20, true},
        {"16", "1", 16ull << 20, true},
        {"0", "1", 0, false},
        {"many", "1", 0, false},
    };
    for (const Case& c : cases) {
        const BlockSizeChoice choice = chooseBlockSize(c.megabytes, c.lean);
        EXPECT_EQ(choice.preferredBlockSize, c.size) << (c.megabytes ? c.megabytes : "unset");
        EXPECT_EQ(choice.appliesToSmallHeaps, c.smallHeaps) << (c.megabytes ? c.megabytes : "unset");
    }
}

TEST(DeviceChoice, SwapChainImageCountClamps) {
    EXPECT_EQ(clampImageCount(5, 2, 0), 2u);
    EXPECT_EQ(clampImageCount(1, 2, 0), 2u);
    EXPECT_EQ(clampImageCount(4, 2, 3), 3u);
    EXPECT_EQ(clampImageCount(1, 2, 3), 2u);
    EXPECT_EQ(clampImageCount(3, 2, 8), 3u);
}

TEST(DeviceChoice, RefreshRateRoundsToNearest) {
    // A zero cycle must not reach the division. The others are nanoseconds: 1000000000 / 16666667
    // is just under 60, so truncating would give 59.
    EXPECT_EQ(refreshRateFromCycle(0), 0u);
    EXPECT_EQ(refreshRateFromCycle(16666667), 60u);
    EXPECT_EQ(refreshRateFromCycle(6944444), 144u);
    EXPECT_EQ(refreshRateFromCycle(16949152), 59u);
}

TEST(DeviceChoice, SemaphoreWaitStageValidForTheFamily) {
    // Vulkan allows a wait stage only if the queue family supports it, and colour output needs
    // graphics, so the other families wait at all commands.
    EXPECT_EQ(semaphoreWaitStage(VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT),
              static_cast<VkPipelineStageFlags>(VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT));
    EXPECT_EQ(semaphoreWaitStage(VK_QUEUE_COMPUTE_BIT | VK_QUEUE_TRANSFER_BIT),
              static_cast<VkPipelineStageFlags>(VK_PIPELINE_STAGE_ALL_COMMANDS_BIT));
    EXPECT_EQ(semaphoreWaitStage(VK_QUEUE_TRANSFER_BIT),
              static_cast<VkPipelineStageFlags>(VK_PIPELINE_STAGE_ALL_COMMANDS_BIT));
}

TEST(DeviceChoice, DepthClampNeedsTheFeature) {
    // Clamping needs a false first argument and the device feature; Vulkan forbids a pipeline to
    // enable it without the feature.
    EXPECT_FALSE(graphicsDepthClamp(true, true));
    EXPECT_TRUE(graphicsDepthClamp(false, true));
    EXPECT_FALSE(graphicsDepthClamp(false, false));
}

} // namespace
} // namespace gpu
