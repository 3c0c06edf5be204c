/*
 * Creates one Vulkan interface and device when a test suite starts and keeps them in static
 * members, then gives each test its own queue, command list and fence. A test fills buffers
 * through mapped memory, records work in the list, submits it and blocks on the fence before
 * reading results back. Teardown runs from the per-test objects to the device and then the
 * interface, and only after that is the shared error counter checked.
 */
#pragma once

// GPU test set-up: one Vulkan interface and device per test suite, whose
// validation messages count from the instance's creation to its
// destruction: errors fail the test, warnings go to the test log.

#include "gpu/vulkan/gpu_vulkan.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "velmor_test/vulkan_messages.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace velmor_test {

// A Vulkan interface with the test's messenger chained into its instance's
// creation and registered for its life; destroyed in that order reversed.
class ValidatedInterface {
public:
    ValidatedInterface() {
        const VkDebugUtilsMessengerCreateInfoEXT info = validationMessengerInfo();
        renderInterface_ = gpu::CreateVulkanInterface(&info);
        // Without an interface there is no instance to register with: `messenger_` stays null, the
        // destructor skips it, and callers must check `get()`.
        if (renderInterface_ == nullptr)
            return;
        EXPECT_EQ(vkCreateDebugUtilsMessengerEXT(instance(), &info, nullptr, &messenger_), VK_SUCCESS);
    }
    ~ValidatedInterface() {
        // This body runs before the members are destroyed, so the messenger goes while the
        // instance it belongs to still exists.
        if (messenger_ != VK_NULL_HANDLE)
            vkDestroyDebugUtilsMessengerEXT(instance(), messenger_, nullptr);
    }
    ValidatedInterface(const ValidatedInterface&) = delete;
    ValidatedInterface& operator=(const ValidatedInterface&) = delete;

    gpu::RenderInterface* get() const { return renderInterface_.get(); }
    gpu::RenderInterface* operator->() const { return renderInterface_.get(); }

private:
    // The cast is unchecked and dereferences the interface, so call this only when
    // `renderInterface_` is not null.
    VkInstance instance() const { return static_cast<gpu::VulkanInterface*>(renderInterface_.get())->instance; }

    std::unique_ptr<gpu::RenderInterface> renderInterface_;
    VkDebugUtilsMessengerEXT messenger_ = VK_NULL_HANDLE;
};

class VulkanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The counter is shared by the whole process; without the reset, errors of an earlier
        // suite would count against this one.
        validationErrors = 0;
        renderInterface = std::make_unique<ValidatedInterface>();
        ASSERT_NE(renderInterface->get(), nullptr);
        device = (*renderInterface)->createDevice();
        ASSERT_NE(device, nullptr);
    }

    static void TearDownTestSuite() {
        device.reset();
        renderInterface.reset();
        // Read only after the interface is gone, so that messages from destroying the device and
        // the instance are included.
        EXPECT_EQ(validationErrors.load(), 0);
    }

    void SetUp() override {
        ASSERT_NE(device, nullptr);
        queue = device->createCommandQueue(gpu::RenderCommandListType::DIRECT);
        list = queue->createCommandList();
        fence = device->createCommandFence();
    }

    void TearDown() override {
        // Reverse order of creation. After a failed `SetUp` these pointers are null and the resets
        // do nothing.
        fence.reset();
        list.reset();
        queue.reset();
    }

    gpu::VulkanDevice* vulkanDevice() const { return static_cast<gpu::VulkanDevice*>(device.get()); }

    // Ends the list, runs it and waits for it.
    void submitAndWait() {
        // The caller must already have begun the list.
        list->end();
        const gpu::RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    }

    std::unique_ptr<gpu::RenderBuffer> makeBuffer(uint64_t size, gpu::RenderHeapType heapType,
                                                  gpu::RenderBufferFlags flags = 0) {
        gpu::RenderBufferDesc desc;
        desc.size = size;
        desc.heapType = heapType;
        desc.flags = flags;
        return device->createBuffer(desc);
    }

    std::unique_ptr<gpu::RenderBuffer> uploadBuffer(const void* data, uint64_t size, gpu::RenderBufferFlags flags = 0) {
        auto buffer = makeBuffer(size, gpu::RenderHeapType::UPLOAD, flags);
        void* mapped = buffer->map();
        // `data` must hold at least `size` bytes; they are copied here, so the caller may release
        // them on return.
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
        // Orders the shader's writes before the later read of `output`; it has to be recorded
        // before `submitAndWait` ends the list.
        const gpu::RenderBufferBarrier toHost = {output, gpu::RenderBufferAccess::READ};
        list->barriers(gpu::RenderBarrierStage::COPY, &toHost, 1, nullptr, 0);
        // The wait also keeps the local `pipeline` alive until the GPU has finished with it.
        submitAndWait();
    }

    // Copies from the buffer's start, so 16 `uint32_t` values take 64 bytes. `T` must be trivially
    // copyable, and the GPU work that writes the buffer must have finished.
    template <typename T>
    std::vector<T> readBuffer(gpu::RenderBuffer* buffer, size_t count) {
        std::vector<T> values(count);
        const void* mapped = buffer->map();
        std::memcpy(values.data(), mapped, count * sizeof(T));
        buffer->unmap();
        return values;
    }

    static inline std::unique_ptr<ValidatedInterface> renderInterface;
    static inline std::unique_ptr<gpu::RenderDevice> device;
    std::unique_ptr<gpu::RenderCommandQueue> queue;
    std::unique_ptr<gpu::RenderCommandList> list;
    std::unique_ptr<gpu::RenderCommandFence> fence;
};

} // namespace velmor_test
