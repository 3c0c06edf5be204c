/*
 * Spreads command queues over the real Vulkan queues of a family and submits their work, and also
 * wraps fences and semaphores. A command queue picks its family from the command list type and
 * joins the least used real queue there. Several command queues can thus share one real queue,
 * whose mutex guards submission.
 */
#include "gpu/vulkan/vulkan_queue.hpp"

#include "gpu/vulkan/device_choice.hpp"
#include "gpu/vulkan/vulkan_command_list.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

namespace gpu {

// Picks the real queue with the fewest users. The comparison is strict, so a tie goes to the
// lowest index: user counts 2, 1, 1 choose index 1. The family must have at least one queue, as
// index 0 is taken without a test.
void VulkanQueueFamily::add(VulkanCommandQueue* virtualQueue) {
    uint32_t chosen = 0;
    for (uint32_t i = 1; i < queues.size(); i++) {
        if (queues[i].virtualQueues.size() < queues[chosen].virtualQueues.size())
            chosen = i;
    }
    VulkanQueue& queue = queues[chosen];
    // Made when the first user arrives, so it exists before any submission through that queue.
    if (!queue.mutex)
        queue.mutex = std::make_unique<std::mutex>();
    // Keeps a raw pointer to the vector element, so queues must not be resized while a command
    // queue is registered.
    virtualQueue->queue = &queue;
    virtualQueue->queueIndex = chosen;
    queue.virtualQueues.insert(virtualQueue);
    std::fprintf(stderr, "[queues] virtual %p -> real %u of %zu\n", static_cast<void*>(virtualQueue), chosen,
                 queues.size());
}

// Relies on the queueIndex stored by add, so it must follow a matching add.
void VulkanQueueFamily::remove(VulkanCommandQueue* virtualQueue) {
    queues[virtualQueue->queueIndex].virtualQueues.erase(virtualQueue);
}

// The device's family indices are ordered graphics first, then compute, then copy; any type other
// than copy or compute uses entry 0.
VulkanCommandQueue::VulkanCommandQueue(VulkanDevice* device, RenderCommandListType type) : device(device), type(type) {
    switch (type) {
    case RenderCommandListType::COPY:
        familyIndex = device->queueFamilyIndices[2];
        break;
    case RenderCommandListType::COMPUTE:
        familyIndex = device->queueFamilyIndices[1];
        break;
    default:
        familyIndex = device->queueFamilyIndices[0];
        break;
    }
    uint32_t familyCount = 0;
    // The first call gets the count only, and the second fills the array.
    vkGetPhysicalDeviceQueueFamilyProperties(device->physicalDevice, &familyCount, nullptr);
    std::vector<VkQueueFamilyProperties> families(familyCount);
    vkGetPhysicalDeviceQueueFamilyProperties(device->physicalDevice, &familyCount, families.data());
    // Guards the array read; with an index out of range, waitStage keeps its initial value.
    if (familyIndex < familyCount)
        waitStage = semaphoreWaitStage(families[familyIndex].queueFlags);
    device->queueFamilies[familyIndex].add(this);
}

VulkanCommandQueue::~VulkanCommandQueue() { device->queueFamilies[familyIndex].remove(this); }

std::unique_ptr<RenderCommandList> VulkanCommandQueue::createCommandList() {
    return std::make_unique<VulkanCommandList>(this);
}

std::unique_ptr<RenderSwapChain> VulkanCommandQueue::createSwapChain(const RenderSwapChainDesc& desc) {
    return std::make_unique<VulkanSwapChain>(this, desc);
}

// Turns the wrapper objects into raw handles and sends them as a single submission. Command
// buffers keep the order given, and the fence is optional.
void VulkanCommandQueue::executeCommandLists(const RenderCommandList** commandLists, uint32_t commandListCount,
                                             RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount,
                                             RenderCommandSemaphore** signalSemaphores, uint32_t signalSemaphoreCount,
                                             RenderCommandFence* signalFence) {
    // Reused per thread to avoid allocating on each submission, hence the clearing below.
    thread_local std::vector<VkSemaphore> waitSemaphoreVector;
    thread_local std::vector<VkSemaphore> signalSemaphoreVector;
    thread_local std::vector<VkCommandBuffer> commandBuffers;
    thread_local std::vector<VkPipelineStageFlags> waitStages;
    waitSemaphoreVector.clear();
    signalSemaphoreVector.clear();
    commandBuffers.clear();
    waitStages.clear();
    for (uint32_t i = 0; i < waitSemaphoreCount; i++) {
        waitSemaphoreVector.push_back(static_cast<VulkanCommandSemaphore*>(waitSemaphores[i])->vk);
        // Vulkan reads one stage mask per wait semaphore, so the two vectors must stay the same
        // length.
        waitStages.push_back(waitStage);
    }
    for (uint32_t i = 0; i < signalSemaphoreCount; i++)
        signalSemaphoreVector.push_back(static_cast<VulkanCommandSemaphore*>(signalSemaphores[i])->vk);
    for (uint32_t i = 0; i < commandListCount; i++)
        commandBuffers.push_back(static_cast<const VulkanCommandList*>(commandLists[i])->vk);

    VkSubmitInfo submitInfo = {VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submitInfo.commandBufferCount = static_cast<uint32_t>(commandBuffers.size());
    submitInfo.pCommandBuffers = commandBuffers.empty() ? nullptr : commandBuffers.data();
    submitInfo.waitSemaphoreCount = static_cast<uint32_t>(waitSemaphoreVector.size());
    submitInfo.pWaitSemaphores = waitSemaphoreVector.empty() ? nullptr : waitSemaphoreVector.data();
    submitInfo.pWaitDstStageMask = waitStages.empty() ? nullptr : waitStages.data();
    submitInfo.signalSemaphoreCount = static_cast<uint32_t>(signalSemaphoreVector.size());
    submitInfo.pSignalSemaphores = signalSemaphoreVector.empty() ? nullptr : signalSemaphoreVector.data();
    const VkFence fence = signalFence != nullptr ? static_cast<VulkanCommandFence*>(signalFence)->vk : VK_NULL_HANDLE;

    VkResult result;
    {
        // Vulkan requires access to a queue to be synchronized by the caller. The lock belongs to
        // the real queue, so it also covers other command queues that share it, and it is held
        // only for the submit.
        std::lock_guard lock(*queue->mutex);
        result = vkQueueSubmit(queue->vk, 1, &submitInfo, fence);
    }
    if (result != VK_SUCCESS)
        printFailure("vkQueueSubmit", result);
}

// Blocks without a time limit, then resets the fence so that it can be passed to another
// submission. After a failed wait the fence is not reset.
void VulkanCommandQueue::waitForCommandFence(RenderCommandFence* fence) {
    VkFence vkFence = static_cast<VulkanCommandFence*>(fence)->vk;
    const VkResult result = vkWaitForFences(device->vk, 1, &vkFence, VK_TRUE, UINT64_MAX);
    if (result != VK_SUCCESS) {
        printFailure("vkWaitForFences", result);
        return;
    }
    vkResetFences(device->vk, 1, &vkFence);
}

VulkanCommandFence::VulkanCommandFence(VulkanDevice* device) : device(device) {
    // No signaled flag is set, so the fence starts unsignaled and a wait returns only once
    // submitted work has signaled it.
    VkFenceCreateInfo createInfo = {VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    const VkResult result = vkCreateFence(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateFence", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanCommandFence::~VulkanCommandFence() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyFence(device->vk, vk, nullptr);
}

VulkanCommandSemaphore::VulkanCommandSemaphore(VulkanDevice* device) : device(device) {
    // With no type structure chained, this is a binary semaphore: each signal is consumed by one
    // wait.
    VkSemaphoreCreateInfo createInfo = {VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    const VkResult result = vkCreateSemaphore(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateSemaphore", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanCommandSemaphore::~VulkanCommandSemaphore() {
    if (vk != VK_NULL_HANDLE)
        vkDestroySemaphore(device->vk, vk, nullptr);
}

} // namespace gpu
