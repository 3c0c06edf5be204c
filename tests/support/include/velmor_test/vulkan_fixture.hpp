#pragma once

// GPU test set-up: one Vulkan interface and device per test suite, with a
// debug messenger that turns every validation error into a test failure.

#include "gpu/vulkan/gpu_vulkan.hpp"
#include "gpu/vulkan/vulkan_device.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace velmor_test {

inline std::atomic<int> validationErrors{0};

inline VKAPI_ATTR VkBool32 VKAPI_CALL onValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity, VkDebugUtilsMessageTypeFlagsEXT,
                                                          const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) {
        validationErrors++;
        ADD_FAILURE() << "Vulkan validation: " << data->pMessage;
    }
    return VK_FALSE;
}

class VulkanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        validationErrors = 0;
        renderInterface = gpu::CreateVulkanInterface();
        ASSERT_NE(renderInterface, nullptr);
        auto* vulkanInterface = static_cast<gpu::VulkanInterface*>(renderInterface.get());
        VkDebugUtilsMessengerCreateInfoEXT createInfo = {VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
        createInfo.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
        createInfo.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
        createInfo.pfnUserCallback = onValidationMessage;
        ASSERT_EQ(vkCreateDebugUtilsMessengerEXT(vulkanInterface->instance, &createInfo, nullptr, &messenger), VK_SUCCESS);
        device = renderInterface->createDevice();
        ASSERT_NE(device, nullptr);
    }

    static void TearDownTestSuite() {
        device.reset();
        if (messenger != VK_NULL_HANDLE)
            vkDestroyDebugUtilsMessengerEXT(static_cast<gpu::VulkanInterface*>(renderInterface.get())->instance, messenger, nullptr);
        messenger = VK_NULL_HANDLE;
        renderInterface.reset();
        EXPECT_EQ(validationErrors.load(), 0);
    }

    void SetUp() override {
        ASSERT_NE(device, nullptr);
        queue = device->createCommandQueue(gpu::RenderCommandListType::DIRECT);
        list = queue->createCommandList();
        fence = device->createCommandFence();
    }

    void TearDown() override {
        fence.reset();
        list.reset();
        queue.reset();
    }

    gpu::VulkanDevice* vulkanDevice() const { return static_cast<gpu::VulkanDevice*>(device.get()); }

    // Ends the list, runs it and waits for it.
    void submitAndWait() {
        list->end();
        const gpu::RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    }

    std::unique_ptr<gpu::RenderBuffer> makeBuffer(uint64_t size, gpu::RenderHeapType heapType, gpu::RenderBufferFlags flags = 0) {
        gpu::RenderBufferDesc desc;
        desc.size = size;
        desc.heapType = heapType;
        desc.flags = flags;
        return device->createBuffer(desc);
    }

    std::unique_ptr<gpu::RenderBuffer> uploadBuffer(const void* data, uint64_t size, gpu::RenderBufferFlags flags = 0) {
        auto buffer = makeBuffer(size, gpu::RenderHeapType::UPLOAD, flags);
        void* mapped = buffer->map();
        std::memcpy(mapped, data, size);
        buffer->unmap();
        return buffer;
    }

    // Runs one workgroup of `shader` with `set` bound and waits until
    // `output` can be read back.
    void dispatchOnceAndWait(const gpu::RenderPipelineLayout* layout, gpu::RenderDescriptorSet* set,
                             const gpu::RenderShader* shader, gpu::RenderBuffer* output) {
        gpu::RenderComputePipelineDesc desc;
        desc.pipelineLayout = layout;
        desc.computeShader = shader;
        auto pipeline = device->createComputePipeline(desc);
        list->begin();
        list->setPipeline(pipeline.get());
        list->setComputePipelineLayout(layout);
        list->setComputeDescriptorSet(set, 0);
        list->dispatch(1, 1, 1);
        const gpu::RenderBufferBarrier toHost = {output, gpu::RenderBufferAccess::READ};
        list->barriers(gpu::RenderBarrierStage::COPY, &toHost, 1, nullptr, 0);
        submitAndWait();
    }

    template <typename T>
    std::vector<T> readBuffer(gpu::RenderBuffer* buffer, size_t count) {
        std::vector<T> values(count);
        const void* mapped = buffer->map();
        std::memcpy(values.data(), mapped, count * sizeof(T));
        buffer->unmap();
        return values;
    }

    static inline std::unique_ptr<gpu::RenderInterface> renderInterface;
    static inline std::unique_ptr<gpu::RenderDevice> device;
    static inline VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    std::unique_ptr<gpu::RenderCommandQueue> queue;
    std::unique_ptr<gpu::RenderCommandList> list;
    std::unique_ptr<gpu::RenderCommandFence> fence;
};

} // namespace velmor_test
