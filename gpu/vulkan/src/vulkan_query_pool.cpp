/*
 * Wraps a Vulkan timestamp query pool and converts its ticks to nanoseconds. Results are copied to
 * host memory by queryResults, and getResults then reads that copy.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

namespace gpu {

VulkanQueryPool::VulkanQueryPool(VulkanDevice* device, uint32_t queryCount) : device(device) {
    VkQueryPoolCreateInfo createInfo = {VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
    createInfo.queryType = VK_QUERY_TYPE_TIMESTAMP;
    createInfo.queryCount = queryCount;
    const VkResult result = vkCreateQueryPool(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateQueryPool", result);
        vk = VK_NULL_HANDLE;
        return;
    }
    // Sized only after success, so an empty vector also marks a pool that could not be created.
    results.resize(queryCount, 0);
}

VulkanQueryPool::~VulkanQueryPool() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyQueryPool(device->vk, vk, nullptr);
}

// Reads without waiting: if a query has no value yet, Vulkan returns VK_NOT_READY, which is
// logged, and the earlier results stay unchanged.
void VulkanQueryPool::queryResults() {
    if (results.empty())
        return;
    thread_local std::vector<uint64_t> raw;
    raw.resize(results.size());
    const VkResult result =
        vkGetQueryPoolResults(device->vk, vk, 0, static_cast<uint32_t>(raw.size()), raw.size() * sizeof(uint64_t),
                              raw.data(), sizeof(uint64_t), VK_QUERY_RESULT_64_BIT);
    if (result != VK_SUCCESS) {
        printFailure("vkGetQueryPoolResults", result);
        return;
    }
    // Timestamp period is nanoseconds per tick, so one factor serves the whole pool.
    const uint64_t factor = timestampFactor(device->physicalDeviceProperties.limits.timestampPeriod);
    for (size_t i = 0; i < raw.size(); i++)
        results[i] = ticksToNanoseconds(raw[i], factor);
}

const uint64_t* VulkanQueryPool::getResults() const { return results.data(); }

uint32_t VulkanQueryPool::getCount() const { return static_cast<uint32_t>(results.size()); }

} // namespace gpu
