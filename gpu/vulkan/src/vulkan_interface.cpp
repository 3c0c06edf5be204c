/*
 * Starts up Vulkan: it loads the API through volk, checks the instance extensions, creates the
 * instance and lists the names of the physical devices. Constructors report failure by leaving a
 * null handle behind, and the two creating functions turn that into a null pointer for their
 * callers. The order is fixed, because volk must be initialised before the first Vulkan call and
 * must load the instance before the devices can be queried. The interface owns the instance, so
 * devices made from it have to be destroyed first.
 */
#include "gpu/vulkan/gpu_vulkan.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace gpu {

namespace {

// A function-local static is built on the first call, so platformSurfaceExtension is not read
// before then. The strings then live until the program ends, which keeps the c_str() pointers
// taken from them valid.
const std::set<std::string>& requiredInstanceExtensions() {
    static const std::set<std::string> extensions = {VK_KHR_SURFACE_EXTENSION_NAME, platformSurfaceExtension};
    return extensions;
}

// Debug utilities let a debugger or a test harness attach a message callback
// to the instance; portability enumeration matters only where Vulkan runs
// over another API, which no Linux build does.
const std::set<std::string> optionalInstanceExtensions = {VK_EXT_DEBUG_UTILS_EXTENSION_NAME};

} // namespace

VulkanInterface::VulkanInterface(const void* instanceCreateNext) {
    // volk fills in the Vulkan function pointers. Until this succeeds, even the enumeration calls
    // below have nothing to call.
    VkResult result = volkInitialize();
    if (result != VK_SUCCESS) {
        printFailure("volkInitialize", result);
        return;
    }

    appInfo.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    appInfo.pApplicationName = "gpu";
    appInfo.applicationVersion = VK_MAKE_API_VERSION(0, 1, 0, 0);
    appInfo.pEngineName = "gpu";
    appInfo.engineVersion = VK_MAKE_API_VERSION(0, 1, 0, 0);
    appInfo.apiVersion = VK_API_VERSION_1_2;

    uint32_t extensionCount = 0;
    // The usual two-step query: the first call gives the count, the second fills an array of that
    // size.
    vkEnumerateInstanceExtensionProperties(nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> availableExtensions(extensionCount);
    vkEnumerateInstanceExtensionProperties(nullptr, &extensionCount, availableExtensions.data());

    // Starts as a copy of the required names and loses each one that the loader offers. Whatever
    // remains is missing: if only the surface extension is listed, the platform's own extension
    // stays in the set.
    std::set<std::string> missing = requiredInstanceExtensions();
    std::set<std::string> foundOptional;
    for (const VkExtensionProperties& extension : availableExtensions) {
        missing.erase(extension.extensionName);
        if (optionalInstanceExtensions.count(extension.extensionName))
            foundOptional.insert(extension.extensionName);
    }
    if (!missing.empty()) {
        for (const std::string& name : missing)
            std::fprintf(stderr, "Missing required extension: %s.\n", name.c_str());
        std::fprintf(stderr, "Unable to create instance. Required extensions are missing.\n");
        // Leaves instance at its initial value, which must be null for CreateVulkanInterface to
        // notice the failure.
        return;
    }

    std::vector<const char*> enabledExtensions;
    for (const std::string& name : requiredInstanceExtensions())
        enabledExtensions.push_back(name.c_str());
    // These pointers refer to strings inside foundOptional, which must therefore stay unchanged
    // until vkCreateInstance returns.
    for (const std::string& name : foundOptional)
        enabledExtensions.push_back(name.c_str());

    std::vector<const char*> enabledLayers;
    // Only the presence of the variable counts, so setting it to 0 also turns validation on. The
    // layer is looked up first because vkCreateInstance fails when asked for a layer that isn't
    // installed.
    if (std::getenv("QUARN_VK_VALIDATION") != nullptr) {
        uint32_t layerCount = 0;
        vkEnumerateInstanceLayerProperties(&layerCount, nullptr);
        std::vector<VkLayerProperties> layers(layerCount);
        vkEnumerateInstanceLayerProperties(&layerCount, layers.data());
        bool found = false;
        for (const VkLayerProperties& layer : layers)
            found = found || std::strcmp(layer.layerName, "VK_LAYER_KHRONOS_validation") == 0;
        if (found)
            enabledLayers.push_back("VK_LAYER_KHRONOS_validation");
        std::fprintf(stderr, "[vulkan] validation layer: %s (%u layers listed)\n",
                     found ? "on" : "asked for, not found", layerCount);
    }

    VkInstanceCreateInfo createInfo = {VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    // The caller's chain is linked in as it is, so its structures must stay valid until the
    // instance has been created.
    createInfo.pNext = instanceCreateNext;
    createInfo.pApplicationInfo = &appInfo;
    createInfo.enabledExtensionCount = static_cast<uint32_t>(enabledExtensions.size());
    createInfo.ppEnabledExtensionNames = enabledExtensions.data();
    createInfo.enabledLayerCount = static_cast<uint32_t>(enabledLayers.size());
    createInfo.ppEnabledLayerNames = enabledLayers.data();
    result = vkCreateInstance(&createInfo, nullptr, &instance);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateInstance", result);
        instance = VK_NULL_HANDLE;
        return;
    }

    // Loads the functions that need an instance, among them those used below to query devices.
    volkLoadInstance(instance);
    capabilities.shaderFormat = RenderShaderFormat::SPIRV;

    uint32_t deviceCount = 0;
    vkEnumeratePhysicalDevices(instance, &deviceCount, nullptr);
    std::vector<VkPhysicalDevice> physicalDevices(deviceCount);
    vkEnumeratePhysicalDevices(instance, &deviceCount, physicalDevices.data());
    for (VkPhysicalDevice physicalDevice : physicalDevices) {
        VkPhysicalDeviceProperties properties;
        vkGetPhysicalDeviceProperties(physicalDevice, &properties);
        // Vulkan's device types run from 0 for OTHER to 4 for CPU. A device reporting any other
        // type is left off the list.
        if (static_cast<uint32_t>(properties.deviceType) <= 4)
            deviceNames.emplace_back(properties.deviceName);
    }
}

VulkanInterface::~VulkanInterface() {
    if (instance != VK_NULL_HANDLE)
        vkDestroyInstance(instance, nullptr);
}

// The device constructor can't return an error, so its handle is tested instead. On failure the
// unique_ptr destroys the half-built device on the way out.
std::unique_ptr<RenderDevice> VulkanInterface::createDevice(const std::string& preferredDeviceName) {
    auto device = std::make_unique<VulkanDevice>(this, preferredDeviceName);
    if (device->vk == VK_NULL_HANDLE)
        return nullptr;
    return device;
}

const std::vector<std::string>& VulkanInterface::getDeviceNames() const { return deviceNames; }

const RenderInterfaceCapabilities& VulkanInterface::getCapabilities() const { return capabilities; }

// Callers get either an interface with a live instance or null, and never see one that failed to
// start.
std::unique_ptr<RenderInterface> CreateVulkanInterface(const void* instanceCreateNext) {
    auto renderInterface = std::make_unique<VulkanInterface>(instanceCreateNext);
    if (renderInterface->instance == VK_NULL_HANDLE)
        return nullptr;
    return renderInterface;
}

} // namespace gpu
