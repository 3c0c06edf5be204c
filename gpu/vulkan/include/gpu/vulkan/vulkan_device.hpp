/*
 * Defines the instance and the logical device that the rest of the Vulkan backend hangs on.
 * VulkanInterface holds the instance and hands out devices through createDevice; a VulkanDevice
 * then creates the other objects, such as buffers, pipelines and queues. State they share, such as
 * the allocator, the pipeline cache and the support flags, sits in the device's public fields. A
 * few globals let process-wide switches reach the backend without a device pointer.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"
#include "gpu/vulkan/vulkan_memory.hpp"
#include "gpu/vulkan/vulkan_queue.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace gpu {

class VulkanDevice;

// Atomic because one thread may switch it while others are recording barriers.
extern std::atomic<bool> narrowBarriers;
extern std::mutex savedCacheMutex;
// A plain pointer that does not keep the device alive. It must be read and changed under
// savedCacheMutex, so that a device cannot go away while another thread saves its cache.
extern VulkanDevice* savedCacheDevice;

// On when QUARN_LEAN or QUARN_VMA_LOG is set; decided once per process.
bool memoryLoggingEnabled();

class VulkanInterface : public RenderInterface {
public:
    // A constructor cannot return a failure and the backend throws nothing, so a failed start
    // shows as a null instance, which the caller has to check.
    explicit VulkanInterface(const void* instanceCreateNext = nullptr);
    ~VulkanInterface() override;

    // The name is only a preference: without an exact match the choice falls back to the device
    // type, where a discrete GPU beats an integrated one.
    std::unique_ptr<RenderDevice> createDevice(const std::string& preferredDeviceName) override;
    const std::vector<std::string>& getDeviceNames() const override;
    const RenderInterfaceCapabilities& getCapabilities() const override;

    // Vulkan requires devices to be destroyed before their instance, so this object must outlive
    // the devices it creates.
    VkInstance instance = VK_NULL_HANDLE;
    VkApplicationInfo appInfo = {};
    RenderInterfaceCapabilities capabilities;
    std::vector<std::string> deviceNames;
};

class VulkanDevice : public RenderDevice {
public:
    VulkanDevice(VulkanInterface* renderInterface, const std::string& preferredDeviceName);
    ~VulkanDevice() override;

    std::unique_ptr<RenderDescriptorSet> createDescriptorSet(const RenderDescriptorSetDesc& desc) override;
    // The size is in bytes, and Vulkan accepts SPIR-V only in whole 32-bit words.
    std::unique_ptr<RenderShader> createShader(const void* data, uint64_t size, const char* entryPointName,
                                               RenderShaderFormat format) override;
    std::unique_ptr<RenderSampler> createSampler(const RenderSamplerDesc& desc) override;
    std::unique_ptr<RenderPipeline> createComputePipeline(const RenderComputePipelineDesc& desc) override;
    std::unique_ptr<RenderPipeline> createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) override;
    std::unique_ptr<RenderPipeline> createRaytracingPipeline(const RenderRaytracingPipelineDesc& desc,
                                                             const RenderPipeline* previousPipeline) override;
    std::unique_ptr<RenderCommandQueue> createCommandQueue(RenderCommandListType type) override;
    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) override;
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) override;
    std::unique_ptr<RenderAccelerationStructure>
    createAccelerationStructure(const RenderAccelerationStructureDesc& desc) override;
    std::unique_ptr<RenderPool> createPool(const RenderPoolDesc& desc) override;
    std::unique_ptr<RenderPipelineLayout> createPipelineLayout(const RenderPipelineLayoutDesc& desc) override;
    std::unique_ptr<RenderCommandFence> createCommandFence() override;
    std::unique_ptr<RenderCommandSemaphore> createCommandSemaphore() override;
    std::unique_ptr<RenderFramebuffer> createFramebuffer(const RenderFramebufferDesc& desc) override;
    std::unique_ptr<RenderQueryPool> createQueryPool(uint32_t queryCount) override;
    // Fills the buildInfo that the command list's buildBottomLevelAS takes, so it has to run
    // before that build is recorded.
    void setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo, const RenderBottomLevelASMesh* meshes,
                                   uint32_t meshCount, bool preferFastBuild, bool preferFastTrace) override;
    void setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo, const RenderTopLevelASInstance* instances,
                                uint32_t instanceCount, bool preferFastBuild, bool preferFastTrace) override;
    void setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo, const RenderShaderBindingGroups& groups,
                                   const RenderPipeline* pipeline, RenderDescriptorSet** descriptorSets,
                                   uint32_t descriptorSetCount) override;
    const RenderDeviceCapabilities& getCapabilities() const override;
    const RenderDeviceDescription& getDescription() const override;
    RenderSampleCounts getSampleCountsSupported(RenderFormat format) const override;
    bool beginCapture() override;
    bool endCapture() override;

    void release();
    void savePipelineCache();

    VkDevice vk = VK_NULL_HANDLE;
    VulkanInterface* renderInterface = nullptr;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties physicalDeviceProperties = {};
    // Frees memory through the VkDevice and so must be gone before that handle is destroyed.
    // Member destruction, which follows the destructor body, would be too late if the body
    // destroys the device.
    std::unique_ptr<VulkanMemoryAllocator> allocator;
    // Drivers ignore initial cache data whose header does not match the device and driver, so
    // stale data costs time but not correctness.
    VkPipelineCache pipelineCache = VK_NULL_HANDLE;
    std::string pipelineCachePath;
    // One entry each for direct, compute and copy work. Entries can repeat, as with a GPU that has
    // a single family and gives 0, 0, 0, while Vulkan wants each family listed once at device
    // creation.
    uint32_t queueFamilyIndices[3] = {};
    std::vector<VulkanQueueFamily> queueFamilies;
    RenderDeviceCapabilities capabilities;
    RenderDeviceDescription description;
    // Shader binding table entries follow these limits: a handle of 32 bytes with an alignment of
    // 64 rounds up to a stride of 64.
    VkPhysicalDeviceRayTracingPipelinePropertiesKHR rtPipelineProperties = {};
    VkPhysicalDeviceSampleLocationsPropertiesEXT sampleLocationProperties = {};
    // Declared after allocator, so implicit destruction, which runs in reverse order, releases
    // this buffer while the allocator still exists.
    std::unique_ptr<RenderBuffer> nullBuffer;
    bool loadStoreOpNoneSupported = false;
    // Only with this feature may a null handle be written into a descriptor; without it a real
    // resource has to be bound.
    bool nullDescriptorSupported = false;
    bool depthClampSupported = false;
    bool depthClampSpecMode = false;
    bool indexTypeUint8Supported = false;
    // Without this feature Vulkan allows just one viewport and one scissor.
    bool multiViewportSupported = false;

private:
    void createPipelineCache();
};

} // namespace gpu
