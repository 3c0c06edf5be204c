/*
 * Separates the command queues that callers use from the hardware queues beneath them. Several
 * VulkanCommandQueue objects may share one VulkanQueue, which keeps a set of them, and a
 * VulkanQueueFamily groups the hardware queues and adds or removes the virtual ones. Fences,
 * semaphores and memory pools are declared here too, each with a pointer to its device.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"

#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace gpu {

class VulkanDevice;
class VulkanCommandQueue;
class VulkanSwapChain;
class VulkanMemoryPool;

// One hardware queue shared by the virtual queues assigned to it; its lock
// serialises submission and presentation.
struct VulkanQueue {
    VkQueue vk = VK_NULL_HANDLE;
    // Held by pointer because a std::mutex cannot be moved, while a VulkanQueue must be movable to
    // live in a vector that is resized.
    std::unique_ptr<std::mutex> mutex;
    std::unordered_set<const VulkanCommandQueue*> virtualQueues;
};

struct VulkanQueueFamily {
    // Resizing can move the elements and leave a VulkanQueue pointer into this vector dangling, so
    // its size has to be settled before command queues are attached.
    std::vector<VulkanQueue> queues;

    void add(VulkanCommandQueue* virtualQueue);
    void remove(VulkanCommandQueue* virtualQueue);
};

class VulkanCommandQueue : public RenderCommandQueue {
public:
    VulkanCommandQueue(VulkanDevice* device, RenderCommandListType type);
    ~VulkanCommandQueue() override;

    std::unique_ptr<RenderCommandList> createCommandList() override;
    std::unique_ptr<RenderSwapChain> createSwapChain(const RenderSwapChainDesc& desc) override;
    void executeCommandLists(const RenderCommandList** commandLists, uint32_t commandListCount,
                             RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount,
                             RenderCommandSemaphore** signalSemaphores, uint32_t signalSemaphoreCount,
                             RenderCommandFence* signalFence) override;
    void waitForCommandFence(RenderCommandFence* fence) override;

    VulkanQueue* queue = nullptr;
    VulkanDevice* device = nullptr;
    uint32_t familyIndex = 0;
    uint32_t queueIndex = 0;
    // These pointers own nothing: createSwapChain hands the swap chain to its caller, so an entry
    // is valid only while that caller keeps it.
    std::unordered_set<VulkanSwapChain*> swapChains;
    RenderCommandListType type = RenderCommandListType::UNKNOWN;
    // Starts at the widest stage, which is valid on every queue family. Colour attachment output,
    // which semaphoreWaitStage returns for graphics families, is not valid on a family without
    // graphics.
    VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
};

class VulkanCommandFence : public RenderCommandFence {
public:
    explicit VulkanCommandFence(VulkanDevice* device);
    ~VulkanCommandFence() override;

    VkFence vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
};

class VulkanCommandSemaphore : public RenderCommandSemaphore {
public:
    explicit VulkanCommandSemaphore(VulkanDevice* device);
    ~VulkanCommandSemaphore() override;

    VkSemaphore vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
};

class VulkanPool : public RenderPool {
public:
    VulkanPool(VulkanDevice* device, const RenderPoolDesc& desc);
    ~VulkanPool() override;

    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) override;
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) override;

    VulkanMemoryPool* vk = nullptr;
    VulkanDevice* device = nullptr;
};

} // namespace gpu
