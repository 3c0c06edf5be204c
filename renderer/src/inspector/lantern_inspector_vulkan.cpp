// The overlay's Vulkan side: Dear ImGui's Vulkan backend set up on the
// renderer's device, with a render pass of the swap chain's format, its
// font uploaded through a command list of the renderer's own, and each
// frame recorded on the present thread's command buffer.
#include "lantern/inspector/lantern_inspector_vulkan.hpp"
#include "lantern/render/lantern_render_worker.hpp"

#include <gpu/vulkan/vulkan_command_list.hpp>
#include <gpu/vulkan/vulkan_device.hpp>
#include <gpu/vulkan/vulkan_pipelines.hpp>
#include <gpu/vulkan/vulkan_queue.hpp>
#include <gpu/vulkan/vulkan_swap_chain.hpp>

#include <imgui.h>
#include <imgui_impl_vulkan.h>

#include <cstdio>

namespace Lantern {

namespace {

struct LoaderData {
    VkInstance instance;
};

PFN_vkVoidFunction loadFunction(const char* name, void* userData) {
    return vkGetInstanceProcAddr(static_cast<LoaderData*>(userData)->instance, name);
}

} // namespace

VulkanContext::~VulkanContext() {
    if (renderPass != VK_NULL_HANDLE) {
        vkDestroyRenderPass(device, renderPass, nullptr);
    }
    if (descriptorPool != VK_NULL_HANDLE) {
        vkDestroyDescriptorPool(device, descriptorPool, nullptr);
    }
}

void checkVulkanResult(VkResult result) {
    if (result == VK_SUCCESS) {
        return;
    }
    std::fprintf(stderr, "ImGui Vulkan Backend failed with error code 0x%X.\n", static_cast<unsigned>(result));
}

std::unique_ptr<VulkanContext> startVulkanBackend(gpu::RenderDevice* device, const gpu::RenderSwapChain* swapChain) {
    auto* vulkanDevice = static_cast<gpu::VulkanDevice*>(device);
    const auto* vulkanSwapChain = static_cast<const gpu::VulkanSwapChain*>(swapChain);
    LoaderData loader = {vulkanDevice->renderInterface->instance};
    ImGui_ImplVulkan_LoadFunctions(&loadFunction, &loader);

    // The font's one texture is the only descriptor the backend takes.
    const VkDescriptorPoolSize poolSizes[] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1}};
    auto context = std::make_unique<VulkanContext>();
    context->device = vulkanDevice->vk;
    const VkFormat format = vulkanSwapChain->pickedSurfaceFormat.format;
    context->renderPass = gpu::VulkanGraphicsPipeline::createRenderPass(vulkanDevice, &format, 1, VK_FORMAT_UNDEFINED,
                                                                        VK_SAMPLE_COUNT_1_BIT);
    VkDescriptorPoolCreateInfo poolInfo = {};
    poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    poolInfo.maxSets = 1;
    poolInfo.poolSizeCount = uint32_t(std::size(poolSizes));
    poolInfo.pPoolSizes = poolSizes;
    const VkResult poolResult = vkCreateDescriptorPool(vulkanDevice->vk, &poolInfo, nullptr, &context->descriptorPool);
    if (context->renderPass == VK_NULL_HANDLE || poolResult != VK_SUCCESS) {
        checkVulkanResult(poolResult);
        return nullptr;
    }

    ImGui_ImplVulkan_InitInfo info = {};
    info.Instance = vulkanDevice->renderInterface->instance;
    info.PhysicalDevice = vulkanDevice->physicalDevice;
    info.Device = vulkanDevice->vk;
    info.QueueFamily = vulkanSwapChain->commandQueue->familyIndex;
    info.Queue = vulkanSwapChain->commandQueue->queue->vk;
    info.DescriptorPool = context->descriptorPool;
    info.MinImageCount = 2;
    info.ImageCount = 2;
    info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
    info.CheckVkResultFn = &checkVulkanResult;
    ImGui_ImplVulkan_Init(&info, context->renderPass);

    // This backend uploads its font through a command buffer it is handed.
    RenderWorker worker(device, "Inspector Font", gpu::RenderCommandListType::DIRECT);
    {
        RenderWorkerExecution execution(&worker);
        ImGui_ImplVulkan_CreateFontsTexture(static_cast<gpu::VulkanCommandList*>(worker.commandList.get())->vk);
    }
    ImGui_ImplVulkan_DestroyFontUploadObjects();
    return context;
}

void stopVulkanBackend() { ImGui_ImplVulkan_Shutdown(); }

void recordVulkanDrawData(ImDrawData* drawData, gpu::RenderCommandList* commandList) {
    auto* list = static_cast<gpu::VulkanCommandList*>(commandList);
    // The pass may have been ended by the barriers of earlier drawing.
    list->checkActiveRenderPass();
    ImGui_ImplVulkan_RenderDrawData(drawData, list->vk);
}

} // namespace Lantern
