// Renders the same pipeline twice on the CPU Vulkan driver: once from the
// original modules with the constants given as specialisation info, once from
// the modules the specialiser baked them into. The pixels must be identical.
// Raw Vulkan through volk keeps this test independent of the project's own
// Vulkan backend.

#include "spirv_test_support.hpp"

#include <volk.h>

#include <velmor_test/vulkan_messages.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using spvspec_test::readFixture;

// Side length of the square target in pixels. The image extent, viewport, scissor, render area,
// copy region and readback size derive from it, so changing it here keeps them in step.
constexpr uint32_t imageSize = 48;
// Four channels of one byte each. The readback buffer and the pixel vector rely on this with their
// factor of 4, so a format of another texel size needs those changed too.
constexpr VkFormat colorFormat = VK_FORMAT_R8G8B8A8_UNORM;
// Specialisation constant ids run from 0 to 5, and a value's position in ConstantValues is its id.
constexpr uint32_t constantCount = 6;
using ConstantValues = std::array<uint32_t, constantCount>;

// Expands to a fatal ASSERT_EQ, which returns from the enclosing function on failure. It therefore
// compiles only in functions returning void; the helpers that return a handle or pixels use
// EXPECT_EQ instead.
#define EXPECT_VK(call) ASSERT_EQ((call), VK_SUCCESS) << #call

// Owns one instance, device, colour target and readback buffer per test. SetUp builds them in
// dependency order, and renderBothWays then creates short-lived modules and pipelines on top of
// them. Both renders share the target and the readback buffer, so render copies its pixels out
// before it returns.
class DifferentialRender : public testing::Test {
protected:
    // The layer variable is set without overwriting, so a value already in the environment wins,
    // and it is set before the instance exists because the loader reads it at instance creation.
    void SetUp() override {
        // Run validated also when started by hand rather than by the test script.
        setenv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation", 0);
        // Has to come first: it finds the loader and fills in the global entry points,
        // vkCreateInstance among them, that createInstance calls through.
        ASSERT_EQ(volkInitialize(), VK_SUCCESS) << "no Vulkan loader";
        createInstance();
        // A failed ASSERT inside a helper leaves only that helper. Without this check createDevice
        // would run on a null instance.
        if (HasFatalFailure()) {
            return;
        }
        createDevice();
        if (HasFatalFailure()) {
            return;
        }
        createTarget();
    }

    // Google Test runs this even when SetUp stopped early, so the handles may be partly null. The
    // vkDestroy and vkFree calls accept a null object handle, which is why one check of the device
    // covers everything made from it.
    void TearDown() override {
        if (device != VK_NULL_HANDLE) {
            // Objects must not be destroyed while the queue still uses them, for instance when a
            // test ended early.
            vkDeviceWaitIdle(device);
            vkDestroyCommandPool(device, commandPool, nullptr);
            vkDestroyPipelineLayout(device, pipelineLayout, nullptr);
            // Users go before what they use: the framebuffer before its view, the view before the
            // image, and the image and buffer before the memory bound to them.
            vkDestroyFramebuffer(device, framebuffer, nullptr);
            vkDestroyRenderPass(device, renderPass, nullptr);
            vkDestroyImageView(device, imageView, nullptr);
            vkDestroyImage(device, image, nullptr);
            vkFreeMemory(device, imageMemory, nullptr);
            vkDestroyBuffer(device, readback, nullptr);
            vkFreeMemory(device, readbackMemory, nullptr);
            vkDestroyDevice(device, nullptr);
        }
        // The messenger outlives the device so that messages raised while the device is being
        // destroyed still reach it. It has to go before the instance that owns it.
        if (messenger != VK_NULL_HANDLE) {
            vkDestroyDebugUtilsMessengerEXT(instance, messenger, nullptr);
        }
        if (instance != VK_NULL_HANDLE) {
            vkDestroyInstance(instance, nullptr);
        }
    }

    // Creates the instance and then a standing messenger from the same description. The chained
    // copy covers only instance creation and destruction; the separate object covers the calls in
    // between.
    void createInstance() {
        VkApplicationInfo application{};
        application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        application.pApplicationName = "spvspec differential test";
        // Vulkan 1.2 sets which core features may be used and accepts SPIR-V modules up to version
        // 1.5.
        application.apiVersion = VK_API_VERSION_1_2;

        // Chained into the creation too, so that its messages count.
        const VkDebugUtilsMessengerCreateInfoEXT messengerInfo = velmor_test::validationMessengerInfo();

        const char* extensions[] = {VK_EXT_DEBUG_UTILS_EXTENSION_NAME};
        VkInstanceCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        info.pNext = &messengerInfo;
        info.pApplicationInfo = &application;
        info.enabledExtensionCount = 1;
        info.ppEnabledExtensionNames = extensions;
        EXPECT_VK(vkCreateInstance(&info, nullptr, &instance));
        // Loads the instance-level entry points. The messenger function on the next line belongs
        // to an extension and has no pointer before this call.
        volkLoadInstance(instance);
        EXPECT_VK(vkCreateDebugUtilsMessengerEXT(instance, &messengerInfo, nullptr, &messenger));
    }

    // Picks a physical device and a graphics queue family, then makes the logical device, its
    // queue and the command pool. No device extensions or optional features are enabled, so the
    // shaders under test must manage without them.
    void createDevice() {
        uint32_t count = 0;
        // Usual two-step query: the first call with a null array yields the number, the second
        // fills a vector of that size. The same count variable is reused for the queue families
        // below.
        vkEnumeratePhysicalDevices(instance, &count, nullptr);
        std::vector<VkPhysicalDevice> devices(count);
        vkEnumeratePhysicalDevices(instance, &count, devices.data());
        ASSERT_FALSE(devices.empty()) << "no Vulkan device";
        // The first device is the fallback when none reports itself as a CPU implementation. If
        // several do, the last one listed is taken, since the loop does not stop at a match.
        physicalDevice = devices[0];
        for (VkPhysicalDevice candidate : devices) {
            VkPhysicalDeviceProperties properties;
            vkGetPhysicalDeviceProperties(candidate, &properties);
            if (properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU) {
                physicalDevice = candidate;
            }
        }

        vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &count, nullptr);
        std::vector<VkQueueFamilyProperties> families(count);
        vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &count, families.data());
        // The family count serves as the "not found" mark because valid indices are below it. With
        // 3 families and graphics first in family 1, the value goes from 3 to 1, the loop
        // condition fails and the search ends. With no match it stays 3 and the assertion below
        // fires.
        queueFamily = count;
        for (uint32_t family = 0; family < count && queueFamily == count; family++) {
            if (families[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
                queueFamily = family;
            }
        }
        ASSERT_LT(queueFamily, count) << "no graphics queue";

        // Vulkan wants a pointer to one priority per queue, so this local has to live until
        // vkCreateDevice has returned.
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queueInfo{};
        queueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queueInfo.queueFamilyIndex = queueFamily;
        queueInfo.queueCount = 1;
        queueInfo.pQueuePriorities = &priority;
        VkDeviceCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        info.queueCreateInfoCount = 1;
        info.pQueueCreateInfos = &queueInfo;
        EXPECT_VK(vkCreateDevice(physicalDevice, &info, nullptr, &device));
        // Repoints volk's global device functions straight at this device's driver entry points.
        // That is valid because the process works with one device at a time here; a second live
        // device would need its own function table.
        volkLoadDevice(device);
        vkGetDeviceQueue(device, queueFamily, 0, &queue);

        VkCommandPoolCreateInfo poolInfo{};

        poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
        // Command buffers from this pool may only be submitted to queues of this family, so it has
        // to match the family the queue came from.
        poolInfo.queueFamilyIndex = queueFamily;
        EXPECT_VK(vkCreateCommandPool(device, &poolInfo, nullptr, &commandPool));
    }

    // Returns the first memory type that the resource allows and that has all requested
    // properties. If none fits, it records a failure and returns 0, because a function with a
    // return value cannot use a fatal assertion.
    uint32_t memoryType(uint32_t allowedTypes, VkMemoryPropertyFlags properties) {
        VkPhysicalDeviceMemoryProperties memory;
        vkGetPhysicalDeviceMemoryProperties(physicalDevice, &memory);
        for (uint32_t type = 0; type < memory.memoryTypeCount; type++) {
            // Bit n of allowedTypes stands for type n, so 0b0110 admits types 1 and 2. The second
            // test compares with the full mask: host visible (2) plus coherent (4) asks for 6,
            // which flags of 7 satisfy and flags of 2 do not.
            if ((allowedTypes & (1u << type)) && (memory.memoryTypes[type].propertyFlags & properties) == properties) {
                return type;
            }
        }
        ADD_FAILURE() << "no memory type";
        return 0;
    }

    // Makes a dedicated allocation for one resource, so binding can use offset 0. The caller owns
    // the result, and a failed allocation is recorded and yields a null handle.
    VkDeviceMemory allocate(const VkMemoryRequirements& requirements, VkMemoryPropertyFlags properties) {
        VkMemoryAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        info.allocationSize = requirements.size;
        info.memoryTypeIndex = memoryType(requirements.memoryTypeBits, properties);
        VkDeviceMemory memory = VK_NULL_HANDLE;
        EXPECT_EQ(vkAllocateMemory(device, &info, nullptr, &memory), VK_SUCCESS);
        return memory;
    }

    // Builds what both renders share: the colour image with its view, the host-readable buffer,
    // the render pass, the framebuffer and the pipeline layout. Memory is bound to the image
    // before the view is made, as Vulkan requires.
    void createTarget() {
        VkImageCreateInfo imageInfo{};
        imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
        imageInfo.imageType = VK_IMAGE_TYPE_2D;
        imageInfo.format = colorFormat;
        imageInfo.extent = {imageSize, imageSize, 1};
        imageInfo.mipLevels = 1;
        imageInfo.arrayLayers = 1;
        imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
        imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
        // Transfer source is needed besides colour attachment because render copies the image into
        // a buffer. The tiling is optimal, so the texels cannot be read directly through a mapping
        // in a known layout.
        imageInfo.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
        imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        EXPECT_VK(vkCreateImage(device, &imageInfo, nullptr, &image));
        VkMemoryRequirements requirements;
        vkGetImageMemoryRequirements(device, image, &requirements);
        imageMemory = allocate(requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        EXPECT_VK(vkBindImageMemory(device, image, imageMemory, 0));

        VkImageViewCreateInfo viewInfo{};

        viewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
        viewInfo.image = image;
        viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
        viewInfo.format = colorFormat;
        viewInfo.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        EXPECT_VK(vkCreateImageView(device, &viewInfo, nullptr, &imageView));

        VkBufferCreateInfo bufferInfo{};

        bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        // One tightly packed frame: 48 * 48 * 4 = 9216 bytes, the same size that render copies out
        // of the mapping.
        bufferInfo.size = imageSize * imageSize * 4;
        bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        EXPECT_VK(vkCreateBuffer(device, &bufferInfo, nullptr, &readback));
        vkGetBufferMemoryRequirements(device, readback, &requirements);
        // Coherent memory lets render read the mapping without calling
        // vkInvalidateMappedMemoryRanges first.
        readbackMemory =
            allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
        EXPECT_VK(vkBindBufferMemory(device, readback, readbackMemory, 0));

        VkAttachmentDescription attachment{};
        attachment.format = colorFormat;
        attachment.samples = VK_SAMPLE_COUNT_1_BIT;
        // Clearing at the start of the pass keeps the second render from inheriting pixels of the
        // first, which could hide a pipeline that draws nothing.
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        // An undefined initial layout discards the old contents, so the pass accepts the image
        // both fresh and as the previous render left it, with no barrier in between.
        attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        // The pass itself moves the image to the layout that the copy in render names. Changing
        // one without the other makes the copy invalid.
        attachment.finalLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        // Index 0 refers to the only attachment in the pass description, and also to output
        // location 0 of the fragment shader, since it is the first colour attachment of the
        // subpass.
        VkAttachmentReference reference{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass{};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &reference;
        // The copy after the pass reads what the pass wrote.
        VkSubpassDependency dependency{};
        dependency.srcSubpass = 0;
        // An external destination covers commands recorded after the pass in the same queue. The
        // dependency also orders the final layout transition before the copy.
        dependency.dstSubpass = VK_SUBPASS_EXTERNAL;
        dependency.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        dependency.dstStageMask = VK_PIPELINE_STAGE_TRANSFER_BIT;
        dependency.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
        dependency.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
        VkRenderPassCreateInfo passInfo{};
        passInfo.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
        passInfo.attachmentCount = 1;
        passInfo.pAttachments = &attachment;
        passInfo.subpassCount = 1;
        passInfo.pSubpasses = &subpass;
        passInfo.dependencyCount = 1;
        passInfo.pDependencies = &dependency;
        EXPECT_VK(vkCreateRenderPass(device, &passInfo, nullptr, &renderPass));

        VkFramebufferCreateInfo framebufferInfo{};

        framebufferInfo.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        framebufferInfo.renderPass = renderPass;
        framebufferInfo.attachmentCount = 1;
        framebufferInfo.pAttachments = &imageView;
        framebufferInfo.width = imageSize;
        framebufferInfo.height = imageSize;
        framebufferInfo.layers = 1;
        EXPECT_VK(vkCreateFramebuffer(device, &framebufferInfo, nullptr, &framebuffer));

        // The layout is empty, with no descriptor sets and no push constants, so the fixtures can
        // take their input only from specialisation constants and values passed between stages.
        VkPipelineLayoutCreateInfo layoutInfo{};

        layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        EXPECT_VK(vkCreatePipelineLayout(device, &layoutInfo, nullptr, &pipelineLayout));
    }

    // Wraps SPIR-V words in a module that the caller must destroy. Rejection by the driver is
    // recorded as a failure and gives a null handle.
    VkShaderModule createModule(const std::vector<uint32_t>& words) {
        VkShaderModuleCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
        // Vulkan expects the size in bytes, although the code pointer is to 32-bit words.
        info.codeSize = words.size() * sizeof(uint32_t);
        info.pCode = words.data();
        VkShaderModule module = VK_NULL_HANDLE;
        EXPECT_EQ(vkCreateShaderModule(device, &info, nullptr, &module), VK_SUCCESS);
        return module;
    }

    // Builds the same fixed state for both ways of rendering, so that only the modules and the
    // specialisation info can cause a difference. A null specialisation leaves constants that are
    // still in a module at their defaults. The caller destroys the pipeline.
    VkPipeline createPipeline(VkShaderModule vertex, VkShaderModule fragment,
                              const VkSpecializationInfo* specialization) {
        VkPipelineShaderStageCreateInfo stages[2] = {};
        stages[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stages[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
        stages[0].module = vertex;
        stages[0].pName = "main";
        // Both stages receive the full set of values. Vulkan ignores map entries whose id a module
        // does not declare, so one table serves shaders that use different constants.
        stages[0].pSpecializationInfo = specialization;
        stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
        stages[1].module = fragment;
        stages[1].pName = "main";
        stages[1].pSpecializationInfo = specialization;

        // No vertex buffers or attributes are described, so the vertex shader has to produce its
        // positions without them.
        VkPipelineVertexInputStateCreateInfo vertexInput{};

        vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
        VkPipelineInputAssemblyStateCreateInfo assembly{};
        assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
        assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        VkViewport viewport{0, 0, float(imageSize), float(imageSize), 0, 1};
        VkRect2D scissor{{0, 0}, {imageSize, imageSize}};
        VkPipelineViewportStateCreateInfo viewportState{};
        viewportState.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
        viewportState.viewportCount = 1;
        viewportState.pViewports = &viewport;
        viewportState.scissorCount = 1;
        viewportState.pScissors = &scissor;
        VkPipelineRasterizationStateCreateInfo raster{};
        raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
        raster.polygonMode = VK_POLYGON_MODE_FILL;
        // With culling off, the winding of the triangle does not matter.
        raster.cullMode = VK_CULL_MODE_NONE;
        raster.lineWidth = 1;
        VkPipelineMultisampleStateCreateInfo multisample{};
        multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
        multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
        VkPipelineColorBlendAttachmentState blendAttachment{};
        // A zeroed mask would write no channel at all, so the four are named. Blending stays off,
        // which stores the shader output without mixing in the clear colour.
        blendAttachment.colorWriteMask =
            VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
        VkPipelineColorBlendStateCreateInfo blend{};
        blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
        blend.attachmentCount = 1;
        blend.pAttachments = &blendAttachment;

        // Depth and stencil state may stay null because the subpass has no such attachment.
        VkGraphicsPipelineCreateInfo info{};

        info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
        info.stageCount = 2;
        info.pStages = stages;
        info.pVertexInputState = &vertexInput;
        info.pInputAssemblyState = &assembly;
        info.pViewportState = &viewportState;
        info.pRasterizationState = &raster;
        info.pMultisampleState = &multisample;
        info.pColorBlendState = &blend;
        info.layout = pipelineLayout;
        info.renderPass = renderPass;
        VkPipeline pipeline = VK_NULL_HANDLE;
        EXPECT_EQ(vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline), VK_SUCCESS);
        return pipeline;
    }

    // Records, submits and waits for one frame, then returns its bytes as tightly packed RGBA
    // rows. It blocks until the queue is idle, so the caller may destroy the pipeline as soon as
    // it returns.
    std::vector<uint8_t> render(VkPipeline pipeline) {
        VkCommandBufferAllocateInfo allocateInfo{};
        allocateInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocateInfo.commandPool = commandPool;
        allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocateInfo.commandBufferCount = 1;
        VkCommandBuffer commands = VK_NULL_HANDLE;
        EXPECT_EQ(vkAllocateCommandBuffers(device, &allocateInfo, &commands), VK_SUCCESS);

        VkCommandBufferBeginInfo beginInfo{};

        beginInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        vkBeginCommandBuffer(commands, &beginInfo);
        VkClearValue clear{};
        // All-zero bytes after the clear let the test recognise a frame in which nothing was
        // drawn.
        clear.color = {{0.0f, 0.0f, 0.0f, 0.0f}};
        VkRenderPassBeginInfo passBegin{};
        passBegin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        passBegin.renderPass = renderPass;
        passBegin.framebuffer = framebuffer;
        passBegin.renderArea = {{0, 0}, {imageSize, imageSize}};
        passBegin.clearValueCount = 1;
        passBegin.pClearValues = &clear;
        vkCmdBeginRenderPass(commands, &passBegin, VK_SUBPASS_CONTENTS_INLINE);
        vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        // Three vertices make one triangle.
        vkCmdDraw(commands, 3, 1, 0, 0);
        vkCmdEndRenderPass(commands);
        // The zeroed row length and image height mean tightly packed rows, so one row takes 48 * 4
        // = 192 bytes and the two results compare without padding.
        VkBufferImageCopy region{};
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageExtent = {imageSize, imageSize, 1};
        vkCmdCopyImageToBuffer(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback, 1, &region);
        // Makes the transfer writes available to host reads. Waiting for the queue proves that the
        // copy has finished, but does not by itself make its data visible to the CPU.
        VkMemoryBarrier toHost{};
        toHost.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
        toHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &toHost, 0,
                             nullptr, 0, nullptr);
        vkEndCommandBuffer(commands);

        VkSubmitInfo submit{};

        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &commands;
        EXPECT_EQ(vkQueueSubmit(queue, 1, &submit, VK_NULL_HANDLE), VK_SUCCESS);
        // The command buffer may not be freed, nor the buffer read, before the work has completed.
        EXPECT_EQ(vkQueueWaitIdle(queue), VK_SUCCESS);
        vkFreeCommandBuffers(device, commandPool, 1, &commands);

        std::vector<uint8_t> pixels(imageSize * imageSize * 4);
        void* mapped = nullptr;
        EXPECT_EQ(vkMapMemory(device, readbackMemory, 0, VK_WHOLE_SIZE, 0, &mapped), VK_SUCCESS);
        std::memcpy(pixels.data(), mapped, pixels.size());
        vkUnmapMemory(device, readbackMemory);
        return pixels;
    }

    // Pixels of the pipeline built from the original modules with the values
    // as specialisation info, and of the one built from the baked modules.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> renderBothWays(const std::vector<uint32_t>& vertex,
                                                                         const std::vector<uint32_t>& fragment,
                                                                         const ConstantValues& values) {
        // Describes the values twice: as Vulkan map entries into the raw array and as the
        // specialiser's list of constants. Both come from the same loop so that they cannot drift
        // apart.
        std::array<VkSpecializationMapEntry, constantCount> entries;
        std::vector<spvspec::SpecConstant> specConstants;
        for (uint32_t id = 0; id < constantCount; id++) {
            // Fields are id, byte offset and size. Id 3, for example, lies at offset 12 and takes
            // 4 bytes of the 24-byte array.
            entries[id] = {id, id * uint32_t(sizeof(uint32_t)), sizeof(uint32_t)};
            specConstants.push_back({id, {values[id]}});
        }
        // Holds pointers into entries and values without copying them, so both must stay alive
        // until the first pipeline has been created.
        const VkSpecializationInfo specialization{constantCount, entries.data(), sizeof(values), values.data()};

        const spvspec_test::Specialised bakedVertex = spvspec_test::specialise(vertex, specConstants);
        const spvspec_test::Specialised bakedFragment = spvspec_test::specialise(fragment, specConstants);
        EXPECT_TRUE(bakedVertex.succeeded) << bakedVertex.errors;
        EXPECT_TRUE(bakedFragment.succeeded) << bakedFragment.errors;

        std::pair<std::vector<uint8_t>, std::vector<uint8_t>> pixels;
        // Row 0 holds the original modules and row 1 the baked ones, with the vertex stage first.
        // The pointers refer to the arguments and to the locals above, which outlive the loop.
        const std::vector<uint32_t>* sources[2][2] = {{&vertex, &fragment}, {&bakedVertex.words, &bakedFragment.words}};
        for (int way = 0; way < 2; way++) {
            VkShaderModule vertexModule = createModule(*sources[way][0]);
            VkShaderModule fragmentModule = createModule(*sources[way][1]);
            // Only the first way passes specialisation info. The baked modules get none, so a
            // constant the specialiser missed would fall back to its default and could show up as
            // a pixel difference.
            VkPipeline pipeline = createPipeline(vertexModule, fragmentModule, way == 0 ? &specialization : nullptr);
            (way == 0 ? pixels.first : pixels.second) = render(pipeline);
            vkDestroyPipeline(device, pipeline, nullptr);
            vkDestroyShaderModule(device, vertexModule, nullptr);
            vkDestroyShaderModule(device, fragmentModule, nullptr);
        }
        return pixels;
    }

    // Null initial values let TearDown tell what was created. The physical device and the queue
    // are not destroyed there because they belong to the instance and the device.
    VkInstance instance = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    uint32_t queueFamily = 0;
    VkQueue queue = VK_NULL_HANDLE;
    VkCommandPool commandPool = VK_NULL_HANDLE;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory imageMemory = VK_NULL_HANDLE;
    VkImageView imageView = VK_NULL_HANDLE;
    VkBuffer readback = VK_NULL_HANDLE;
    VkDeviceMemory readbackMemory = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
};

// Constants travel as raw 32-bit words, so a float is passed by its bit pattern: 1.0f becomes
// 0x3F800000, whereas a numeric conversion would give 1.
constexpr uint32_t floatBits(float value) { return std::bit_cast<uint32_t>(value); }

// Runs each fixture with several sets of constants and compares the two frames byte for byte,
// without tolerance. To cover another shader or branch, add a row to the table.
TEST_F(DifferentialRender, BakedModulesDrawTheSamePixelsAsSpecialisationInfo) {
    struct Case {
        const char* fragment;
        ConstantValues values;
    };
    // The word 0xFFFFFFFF, which a shader reading the constant as a signed integer sees as -1.
    const uint32_t minusOne = uint32_t(-1);
    const Case cases[] = {
        {"material.frag.spv", {0, 0, 1, floatBits(8.0f), 0, 0}},
        {"material.frag.spv", {1, 0, 0, floatBits(8.0f), 1, 0}},
        {"material.frag.spv", {2, 1, 2, floatBits(8.0f), 2, 0}},
        {"material.frag.spv", {2, 6, 3, floatBits(4.0f), 3, 0}},
        {"material.frag.spv", {0, 0, 0, floatBits(3.0f), 0, 0}},
        {"material.frag.spv", {9, 0, 1, floatBits(8.0f), 1, 0}},
        {"nested_branches.spv", {1, 2, 0, floatBits(0.75f), 0, 0}},
        {"nested_branches.spv", {1, 0, 0, floatBits(0.75f), 2, 0}},
        {"nested_branches.spv", {2, 0, 0, floatBits(1.0f), 0, 0}},
        {"nested_branches.spv", {minusOne, 0, 0, floatBits(1.0f), 3, 0}},
        {"nested_branches.spv", {5, 0, 0, floatBits(1.0f), 0, 0}},
        {"loop_phi.spv", {0, 0, 0, 0, 0, 0}},
        {"loop_phi.spv", {4, 1, 0, 0, 1, 0}},
        {"loop_phi.spv", {2, 0, 0, 0, 0, 0}},
        {"unused_functions.spv", {0, 0, 0, 0, 0, 0}},
        {"unused_functions.spv", {1, 0, 0, 0, 1, 0}},
        {"unused_functions.spv", {2, 0, 0, 0, 2, 0}},
        {"unused_functions.spv", {3, 0, 0, 0, 3, 0}},
    };
    // The vertex module is the same in every case, so it is read once, while the fragment fixture
    // is read again for each row.
    const std::vector<uint32_t> vertex = readFixture("fullscreen.vert.spv");
    for (const Case& test : cases) {
        const auto [specialised, baked] = renderBothWays(vertex, readFixture(test.fragment), test.values);
        ASSERT_FALSE(HasFatalFailure());
        // The message gives the constants at ids 0, 1, 2 and 4, which together with the fixture
        // name help to find the failing row.
        EXPECT_TRUE(specialised == baked) << test.fragment << " with constants " << test.values[0] << " "
                                          << test.values[1] << " " << test.values[2] << " " << test.values[4];
        // The shader must actually have drawn: the clear colour is all zero.
        EXPECT_NE(std::count(baked.begin(), baked.end(), 0), std::ptrdiff_t(baked.size())) << test.fragment;
    }
}

} // namespace
