/*
 * Picks a physical device, creates the logical device with the features it reports, and records
 * what the renderer may use in the capabilities. The constructor does nearly all of this in a
 * fixed order: extensions, feature queries, queue families, device, allocator, pipeline cache,
 * then capabilities derived from the earlier answers. release undoes it in reverse dependency
 * order and saves the pipeline cache on the way. A global pointer guarded by a mutex lets the C
 * function at the end save that cache while the device is alive. Several choices and the cache
 * itself depend on environment variables.
 */
#include "gpu/vulkan/vulkan_device.hpp"

#include "gpu/vulkan/device_choice.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

namespace gpu {

// Process-wide switch behind gpu_narrow_barriers and gpu_narrow_barriers_on. It is atomic, so it
// can be set and read from different threads without a lock.
std::atomic<bool> narrowBarriers{false};
// Guards savedCacheDevice and also the saving and destruction of the cache, so that a save
// requested from outside cannot overlap with release.
std::mutex savedCacheMutex;
// The device that most recently went through cache creation, or null. It does not own the device;
// release clears it only if it still points to the device being released.
VulkanDevice* savedCacheDevice = nullptr;

// The environment is read once, at the first call, so later changes have no effect. The variables
// count as set whatever their value is.
bool memoryLoggingEnabled() {
    static const bool enabled = std::getenv("QUARN_LEAN") != nullptr || std::getenv("QUARN_VMA_LOG") != nullptr;
    return enabled;
}

namespace {

// A device that lacks any of these is given up, whereas the optional ones below are enabled when
// present and otherwise skipped.
const std::set<std::string> requiredDeviceExtensions = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};

// 8-bit indices need their extension enabled before an index buffer may use
// them, so it joins the optional set.
const std::set<std::string> optionalDeviceExtensions = {
    VK_EXT_DESCRIPTOR_INDEXING_EXTENSION_NAME,
    VK_EXT_SCALAR_BLOCK_LAYOUT_EXTENSION_NAME,
    VK_EXT_ROBUSTNESS_2_EXTENSION_NAME,
    VK_KHR_BUFFER_DEVICE_ADDRESS_EXTENSION_NAME,
    VK_KHR_SAMPLER_MIRROR_CLAMP_TO_EDGE_EXTENSION_NAME,
    VK_KHR_ACCELERATION_STRUCTURE_EXTENSION_NAME,
    VK_KHR_RAY_TRACING_PIPELINE_EXTENSION_NAME,
    VK_KHR_PIPELINE_LIBRARY_EXTENSION_NAME,
    VK_KHR_DEFERRED_HOST_OPERATIONS_EXTENSION_NAME,
    VK_EXT_SAMPLE_LOCATIONS_EXTENSION_NAME,
    VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME,
    VK_KHR_PRESENT_ID_EXTENSION_NAME,
    VK_KHR_PRESENT_WAIT_EXTENSION_NAME,
    VK_GOOGLE_DISPLAY_TIMING_EXTENSION_NAME,
    "VK_KHR_portability_subset",
    VK_EXT_INDEX_TYPE_UINT8_EXTENSION_NAME,
};

// Appends a structure to a pNext chain. tail is passed by reference and moves on to the new
// structure's pNext, so the next call links behind it. It does not clear that pNext, so a reused
// structure has to be reset first.
template <typename T>
void chain(void**& tail, T& structure) {
    *tail = &structure;
    tail = &structure.pNext;
}

// Returns an empty vector for a file that cannot be opened as well as for an empty one. The
// pipeline cache code treats both as a first run.
std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    uint8_t chunk[64 * 1024];
    size_t read;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    std::fclose(file);
    return bytes;
}

// A cache written by another driver or device, or damaged on disk, must not
// reach the driver: some drivers crash on it instead of refusing it.
bool pipelineCacheHeaderMatches(const std::vector<uint8_t>& bytes, const VkPhysicalDeviceProperties& properties) {
    VkPipelineCacheHeaderVersionOne header;
    if (bytes.size() < sizeof(header))
        return false;
    // The header is copied out instead of casting the byte pointer, which avoids reading the bytes
    // through an unrelated type.
    std::memcpy(&header, bytes.data(), sizeof(header));
    // Vendor and device IDs tie the file to the GPU model, and the UUID ties it to the driver's
    // cache format. headerSize must also lie between the structure's size and the file's size.
    return header.headerSize >= sizeof(header) && header.headerSize <= bytes.size() &&
           header.headerVersion == VK_PIPELINE_CACHE_HEADER_VERSION_ONE && header.vendorID == properties.vendorID &&
           header.deviceID == properties.deviceID &&
           std::memcmp(header.pipelineCacheUUID, properties.pipelineCacheUUID, VK_UUID_SIZE) == 0;
}

} // namespace

// Each early return prints its reason and leaves the object without a logical device; nothing is
// thrown. The steps build on one another, so moving one needs a check of what it reads.
VulkanDevice::VulkanDevice(VulkanInterface* renderInterface, const std::string& preferredDeviceName)
    : renderInterface(renderInterface) {
    uint32_t deviceCount = 0;
    vkEnumeratePhysicalDevices(renderInterface->instance, &deviceCount, nullptr);
    if (deviceCount == 0) {
        std::fprintf(stderr, "Unable to find devices that support Vulkan.\n");
        return;
    }
    std::vector<VkPhysicalDevice> physicalDevices(deviceCount);
    vkEnumeratePhysicalDevices(renderInterface->instance, &deviceCount, physicalDevices.data());

    // candidates is filled in the same order as physicalDevices, so the index that chooseDevice
    // returns fits both lists. A negative index means none was acceptable.
    std::vector<PhysicalDeviceCandidate> candidates;
    for (VkPhysicalDevice candidate : physicalDevices) {
        VkPhysicalDeviceProperties properties;
        vkGetPhysicalDeviceProperties(candidate, &properties);
        candidates.push_back({properties.deviceType, properties.deviceName});
    }
    const int chosen = chooseDevice(candidates, preferredDeviceName);
    if (chosen < 0) {
        std::fprintf(stderr, "Unable to find a device with the required features.\n");
        return;
    }
    physicalDevice = physicalDevices[chosen];
    vkGetPhysicalDeviceProperties(physicalDevice, &physicalDeviceProperties);
    const VkPhysicalDeviceProperties& properties = physicalDeviceProperties;
    description.name = properties.deviceName;
    const auto type = static_cast<uint32_t>(properties.deviceType);
    // Values 1 to 4 are Vulkan's integrated, discrete, virtual and CPU types and are cast straight
    // over, so RenderDeviceType must use the same numbers. For example, 0 (other) becomes UNKNOWN.
    description.type = type >= 1 && type <= 4 ? static_cast<RenderDeviceType>(type) : RenderDeviceType::UNKNOWN;
    description.vendor = static_cast<RenderDeviceVendor>(properties.vendorID);
    description.driverVersion = properties.driverVersion;

    uint32_t extensionCount = 0;
    vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> availableExtensions(extensionCount);
    vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, &extensionCount, availableExtensions.data());
    // Starts as a copy of the required set and loses each name the device lists, so whatever
    // remains is missing. found ends up with the optional names that are available.
    std::set<std::string> missing = requiredDeviceExtensions;
    std::set<std::string> found;
    for (const VkExtensionProperties& extension : availableExtensions) {
        missing.erase(extension.extensionName);
        if (optionalDeviceExtensions.count(extension.extensionName))
            found.insert(extension.extensionName);
    }
    if (!missing.empty()) {
        for (const std::string& name : missing)
            std::fprintf(stderr, "Missing required extension: %s.\n", name.c_str());
        std::fprintf(stderr, "Unable to create device. Required extensions are missing.\n");
        return;
    }
    auto has = [&](const char* name) { return found.count(name) != 0; };

    // Descriptor indexing became core in Vulkan 1.2, so a device may offer it without listing the
    // extension. Either sign is enough to ask for the features; whether it gets used depends on
    // the answer.
    const bool descriptorIndexingListed = has(VK_EXT_DESCRIPTOR_INDEXING_EXTENSION_NAME);
    const bool descriptorIndexingCore = properties.apiVersion >= VK_API_VERSION_1_2;
    // Waiting for a present refers to it by its ID, so one extension is of no use here without the
    // other.
    const bool presentIds = has(VK_KHR_PRESENT_ID_EXTENSION_NAME) && has(VK_KHR_PRESENT_WAIT_EXTENSION_NAME);
    const bool rtListed =
        has(VK_KHR_ACCELERATION_STRUCTURE_EXTENSION_NAME) && has(VK_KHR_RAY_TRACING_PIPELINE_EXTENSION_NAME);

    // The structures start zeroed apart from their type. Those that are not chained below keep
    // their zeros and later read as unsupported, so the checks after the query need not look at
    // the extensions again.
    VkPhysicalDeviceFeatures2 features = {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    VkPhysicalDeviceDescriptorIndexingFeatures indexingFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DESCRIPTOR_INDEXING_FEATURES};
    VkPhysicalDeviceScalarBlockLayoutFeatures scalarFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SCALAR_BLOCK_LAYOUT_FEATURES};
    VkPhysicalDevicePresentIdFeaturesKHR presentIdFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PRESENT_ID_FEATURES_KHR};
    VkPhysicalDevicePresentWaitFeaturesKHR presentWaitFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PRESENT_WAIT_FEATURES_KHR};
    VkPhysicalDeviceRobustness2FeaturesEXT robustnessFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ROBUSTNESS_2_FEATURES_EXT};
    VkPhysicalDeviceBufferDeviceAddressFeatures addressFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_BUFFER_DEVICE_ADDRESS_FEATURES};
    VkPhysicalDeviceAccelerationStructureFeaturesKHR asFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ACCELERATION_STRUCTURE_FEATURES_KHR};
    VkPhysicalDeviceRayTracingPipelineFeaturesKHR rtFeatures = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_RAY_TRACING_PIPELINE_FEATURES_KHR};
    VkPhysicalDeviceIndexTypeUint8FeaturesEXT uint8Features = {
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_INDEX_TYPE_UINT8_FEATURES_EXT};

    // Links in only the structures the device knows, so that one vkGetPhysicalDeviceFeatures2 call
    // fills them all.
    void** tail = &features.pNext;
    if (descriptorIndexingListed || descriptorIndexingCore) {
        chain(tail, indexingFeatures);
        std::fprintf(stderr, "[vulkan] descriptor indexing extension listed %d, core %d\n", descriptorIndexingListed,
                     descriptorIndexingCore);
    }
    if (has(VK_EXT_SCALAR_BLOCK_LAYOUT_EXTENSION_NAME))
        chain(tail, scalarFeatures);
    if (presentIds) {
        chain(tail, presentIdFeatures);
        chain(tail, presentWaitFeatures);
    }
    if (has(VK_EXT_ROBUSTNESS_2_EXTENSION_NAME))
        chain(tail, robustnessFeatures);
    if (has(VK_KHR_BUFFER_DEVICE_ADDRESS_EXTENSION_NAME))
        chain(tail, addressFeatures);
    if (rtListed) {
        chain(tail, asFeatures);
        chain(tail, rtFeatures);
    }
    if (has(VK_EXT_INDEX_TYPE_UINT8_EXTENSION_NAME))
        chain(tail, uint8Features);
    vkGetPhysicalDeviceFeatures2(physicalDevice, &features);
    std::fprintf(stderr, "[vulkan] dynamic image indexing %d, int16 %d, sampled images per stage %u, per set %u\n",
                 features.features.shaderSampledImageArrayDynamicIndexing, features.features.shaderInt16,
                 properties.limits.maxPerStageDescriptorSampledImages, properties.limits.maxDescriptorSetSampledImages);

    // Properties are limits and sizes rather than switches, so they need a query separate from the
    // features.
    if (rtListed) {
        rtPipelineProperties.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_RAY_TRACING_PIPELINE_PROPERTIES_KHR;
        VkPhysicalDeviceProperties2 properties2 = {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
        properties2.pNext = &rtPipelineProperties;
        vkGetPhysicalDeviceProperties2(physicalDevice, &properties2);
    }
    if (has(VK_EXT_SAMPLE_LOCATIONS_EXTENSION_NAME)) {
        sampleLocationProperties.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SAMPLE_LOCATIONS_PROPERTIES_EXT;
        VkPhysicalDeviceProperties2 properties2 = {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
        properties2.pNext = &sampleLocationProperties;
        vkGetPhysicalDeviceProperties2(physicalDevice, &properties2);
    }

    // The creation chain enables everything each chained structure reports.
    VkPhysicalDeviceFeatures2 enabled = {VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    // The core features are taken over as reported. From here tail builds a second chain for
    // device creation, reusing the structures that the query filled.
    enabled.features = features.features;
    tail = &enabled.pNext;
    const bool raytracing = asFeatures.accelerationStructure && rtFeatures.rayTracingPipeline;
    if (raytracing) {
        // The pNext links still come from the query chain. Unless they are cleared, the last
        // structure added could lead on to ones that were rejected, or back to one already in the
        // new chain and form a loop.
        asFeatures.pNext = nullptr;
        rtFeatures.pNext = nullptr;
        chain(tail, asFeatures);
        chain(tail, rtFeatures);
    }
    std::fprintf(
        stderr,
        "[vulkan] descriptor indexing: partially bound %d, variable count %d, runtime array %d, non-uniform images %d, update after bind %d\n",
        indexingFeatures.descriptorBindingPartiallyBound, indexingFeatures.descriptorBindingVariableDescriptorCount,
        indexingFeatures.runtimeDescriptorArray, indexingFeatures.shaderSampledImageArrayNonUniformIndexing,
        indexingFeatures.descriptorBindingSampledImageUpdateAfterBind);
    // Unsized arrays need all three: unwritten slots, a size chosen at allocation, and
    // runtime-sized arrays in shaders. If one is absent, the structure stays out of the device and
    // the capability is false.
    const bool descriptorIndexing = indexingFeatures.descriptorBindingPartiallyBound &&
                                    indexingFeatures.descriptorBindingVariableDescriptorCount &&
                                    indexingFeatures.runtimeDescriptorArray;
    if (descriptorIndexing) {
        indexingFeatures.pNext = nullptr;
        chain(tail, indexingFeatures);
    }
    const bool scalarBlockLayout = scalarFeatures.scalarBlockLayout;
    if (scalarBlockLayout) {
        scalarFeatures.pNext = nullptr;
        chain(tail, scalarFeatures);
    }
    // Both features must be reported, since listing the extensions does not prove that the
    // features are supported.
    const bool presentWait = presentIdFeatures.presentId && presentWaitFeatures.presentWait;
    if (presentWait) {
        presentIdFeatures.pNext = nullptr;
        presentWaitFeatures.pNext = nullptr;
        chain(tail, presentIdFeatures);
        chain(tail, presentWaitFeatures);
    }
    // Kept as a member and tested at the end of the constructor, where a device without null
    // descriptors gets a small buffer.
    nullDescriptorSupported = robustnessFeatures.nullDescriptor;
    if (nullDescriptorSupported) {
        robustnessFeatures.pNext = nullptr;
        chain(tail, robustnessFeatures);
    }
    const bool bufferDeviceAddress = addressFeatures.bufferDeviceAddress;
    if (bufferDeviceAddress) {
        addressFeatures.pNext = nullptr;
        chain(tail, addressFeatures);
    }
    indexTypeUint8Supported = uint8Features.indexTypeUint8;
    if (indexTypeUint8Supported) {
        uint8Features.pNext = nullptr;
        chain(tail, uint8Features);
    }
    multiViewportSupported = features.features.multiViewport;

    uint32_t familyCount = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, nullptr);
    std::vector<VkQueueFamilyProperties> familyProperties(familyCount);
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, familyProperties.data());
    const QueueFamilyChoice familyChoice = chooseQueueFamilies(familyProperties);
    if (!familyChoice.allKindsFound) {
        std::fprintf(stderr, "Unable to create device. No queue family does graphics, compute and transfer work.\n");
        return;
    }
    // The slots have a fixed meaning: 0 is direct, 1 is compute and 2 is copy.
    queueFamilyIndices[0] = familyChoice.direct;
    queueFamilyIndices[1] = familyChoice.compute;
    queueFamilyIndices[2] = familyChoice.copy;
    // Sized for every family, so it can be indexed by Vulkan's family number. Families that are
    // not used keep an empty queue list, which the vkGetDeviceQueue loop then passes over.
    queueFamilies.resize(familyCount);
    static const float priorities[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<VkDeviceQueueCreateInfo> queueInfos;
    for (uint32_t i = 0; i < familyCount; i++) {
        if (!familyChoice.used[i])
            continue;
        // At most 4 queues are taken per family: one with 16 gives 4, one with 1 gives 1. The
        // limit must not exceed the length of priorities, because Vulkan reads one priority per
        // queue.
        const uint32_t count = std::min(familyProperties[i].queueCount, 4u);
        VkDeviceQueueCreateInfo queueInfo = {VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
        queueInfo.queueFamilyIndex = i;
        queueInfo.queueCount = count;
        queueInfo.pQueuePriorities = priorities;
        queueInfos.push_back(queueInfo);
        queueFamilies[i].queues.resize(count);
    }

    // These are pointers into strings owned by requiredDeviceExtensions and found, so both sets
    // must stay unchanged until vkCreateDevice returns.
    std::vector<const char*> enabledExtensions;
    for (const std::string& name : requiredDeviceExtensions)
        enabledExtensions.push_back(name.c_str());
    for (const std::string& name : found)
        enabledExtensions.push_back(name.c_str());

    // Vulkan packs the version as major from bit 22, minor in the 10 bits from bit 12, and patch
    // in the low 12. For example, 0x403000 prints as 1.3.0.
    const auto apiVersion = properties.apiVersion;
    std::fprintf(
        stderr,
        "[vulkan] %s, api %u.%u.%u, driver 0x%x: read without format %d, write without format %d, extended formats %d, scalar layout %d, "
        "descriptor indexing %d, null descriptor %d, int64 %d, float64 %d, storage msaa %d\n",
        properties.deviceName, apiVersion >> 22, (apiVersion >> 12) & 0x3FF, apiVersion & 0xFFF,
        properties.driverVersion, features.features.shaderStorageImageReadWithoutFormat,
        features.features.shaderStorageImageWriteWithoutFormat, features.features.shaderStorageImageExtendedFormats,
        scalarBlockLayout, indexingFeatures.runtimeDescriptorArray, nullDescriptorSupported,
        features.features.shaderInt64, features.features.shaderFloat64,
        features.features.shaderStorageImageMultisample);
    // This loop only reports which texel buffer uses the integer formats support; no decision is
    // taken from it.
    for (RenderFormat format : {RenderFormat::R8_UINT, RenderFormat::R16_UINT, RenderFormat::R32_UINT}) {
        VkFormatProperties formatProperties;
        vkGetPhysicalDeviceFormatProperties(physicalDevice, toVk(format), &formatProperties);
        const VkFormatFeatureFlags bufferFeatures = formatProperties.bufferFeatures;
        const char* name = format == RenderFormat::R8_UINT    ? "R8_UINT"
                           : format == RenderFormat::R16_UINT ? "R16_UINT"
                                                              : "R32_UINT";
        std::fprintf(stderr, "[vulkan] %s texel buffer: uniform %d, storage %d, storage atomic %d\n", name,
                     (bufferFeatures & VK_FORMAT_FEATURE_UNIFORM_TEXEL_BUFFER_BIT) != 0,
                     (bufferFeatures & VK_FORMAT_FEATURE_STORAGE_TEXEL_BUFFER_BIT) != 0,
                     (bufferFeatures & VK_FORMAT_FEATURE_STORAGE_TEXEL_BUFFER_ATOMIC_BIT) != 0);
    }
    std::fprintf(stderr, "[vulkan] texel buffers: %u elements at most, offsets aligned to %llu\n",
                 properties.limits.maxTexelBufferElements,
                 static_cast<unsigned long long>(properties.limits.minTexelBufferOffsetAlignment));
    // This driver packs its version like a Vulkan version, so the same shifts apply: 0x802A4000
    // prints as 512.676.
    if (properties.vendorID == 0x5143)
        std::fprintf(stderr, "[vulkan] Qualcomm driver %u.%u\n", properties.driverVersion >> 22,
                     (properties.driverVersion >> 12) & 0x3FF);

    VkDeviceCreateInfo createInfo = {VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    // The core features travel inside this chain, so pEnabledFeatures has to stay null; Vulkan
    // forbids giving both.
    createInfo.pNext = &enabled;
    createInfo.queueCreateInfoCount = static_cast<uint32_t>(queueInfos.size());
    createInfo.pQueueCreateInfos = queueInfos.data();
    createInfo.enabledExtensionCount = static_cast<uint32_t>(enabledExtensions.size());
    createInfo.ppEnabledExtensionNames = enabledExtensions.data();
    VkResult result = vkCreateDevice(physicalDevice, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateDevice", result);
        // A null handle makes release stop before the calls that need a device.
        vk = VK_NULL_HANDLE;
        return;
    }

    // Fetches exactly the queues requested above, since the queue lists were sized with the same
    // count that was passed to Vulkan.
    for (uint32_t family = 0; family < familyCount; family++) {
        for (uint32_t index = 0; index < queueFamilies[family].queues.size(); index++)
            vkGetDeviceQueue(vk, family, index, &queueFamilies[family].queues[index].vk);
    }

    const BlockSizeChoice blockSize = chooseBlockSize(std::getenv("QUARN_VMA_BLOCK_MB"), std::getenv("QUARN_LEAN"));
    VulkanAllocatorCreateInfo allocatorInfo;
    allocatorInfo.physicalDevice = physicalDevice;
    allocatorInfo.device = vk;
    allocatorInfo.preferredBlockSize = blockSize.preferredBlockSize;
    allocatorInfo.blockSizeForSmallHeaps = blockSize.appliesToSmallHeaps;
    // Must follow the feature enabled on the device, because memory for buffers with device
    // addresses has to be allocated with a special flag.
    allocatorInfo.bufferDeviceAddress = bufferDeviceAddress;
    allocator = std::make_unique<VulkanMemoryAllocator>(allocatorInfo);
    const VkPhysicalDeviceMemoryProperties& memory = allocator->memoryProperties();
    if (memoryLoggingEnabled()) {
        std::fprintf(stderr, "[vulkan] VMA block size %llu KB asked (0 is VMA's own).",
                     static_cast<unsigned long long>(blockSize.preferredBlockSize / 1024));
        for (uint32_t i = 0; i < memory.memoryHeapCount; i++)
            std::fprintf(stderr, " Heap %u: %llu MB, flags 0x%X.", i,
                         static_cast<unsigned long long>(memory.memoryHeaps[i].size >> 20),
                         memory.memoryHeaps[i].flags);
        for (uint32_t i = 0; i < memory.memoryTypeCount; i++)
            std::fprintf(stderr, " Type %u: heap %u, flags 0x%X.", i, memory.memoryTypes[i].heapIndex,
                         memory.memoryTypes[i].propertyFlags);
        std::fprintf(stderr, "\n");
    }

    // Needs the logical device and the physical device properties, so it cannot move ahead of
    // vkCreateDevice.
    createPipelineCache();

    capabilities.geometryShader = features.features.geometryShader;
    capabilities.raytracing = raytracing;
    capabilities.raytracingStateUpdate = false;
    // The counts are queried only when the sample locations extension is listed; a mask of 0 means
    // no sample count can use custom locations.
    capabilities.sampleLocations = sampleLocationProperties.sampleLocationSampleCounts != 0;
    capabilities.resolveModes = true;
    capabilities.descriptorIndexing = descriptorIndexing;
    capabilities.scalarBlockLayout = scalarBlockLayout;
    capabilities.bufferDeviceAddress = bufferDeviceAddress;
    capabilities.samplerMirrorClampToEdge = has(VK_KHR_SAMPLER_MIRROR_CLAMP_TO_EDGE_EXTENSION_NAME);
    capabilities.presentWait = presentWait;
    capabilities.displayTiming = has(VK_GOOGLE_DISPLAY_TIMING_EXTENSION_NAME);
    capabilities.maxTextureSize = properties.limits.maxImageDimension2D;
    capabilities.queryPools = true;

    // Takes the largest device-local heap, not the sum: heaps of 8 GB and 256 MB give 8 GB.
    for (uint32_t i = 0; i < memory.memoryHeapCount; i++) {
        if (memory.memoryHeaps[i].flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT)
            description.dedicatedVideoMemory =
                std::max<uint64_t>(description.dedicatedVideoMemory, memory.memoryHeaps[i].size);
    }
    // The limit is 512 MB and the comparison is strict, so a heap of exactly that size does not
    // prefer HDR.
    capabilities.preferHDR = description.dedicatedVideoMemory > 0x20000000ull;
    bool sharedMemory = false;
    for (uint32_t i = 0; i < memory.memoryTypeCount; i++) {
        const VkMemoryPropertyFlags flags = memory.memoryTypes[i].propertyFlags;
        sharedMemory = sharedMemory ||
                       ((flags & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT) && (flags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT));
    }
    // The device type is checked as well, because discrete cards can also expose memory that is
    // both device-local and visible to the CPU.
    capabilities.uma = properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU && sharedMemory;
    capabilities.gpuUploadHeap = capabilities.uma;
    // Both conditions must hold. A device with descriptor indexing is never put in this group,
    // however low its per-stage limit is.
    capabilities.shortTextureArrays =
        !descriptorIndexing && properties.limits.maxPerStageDescriptorSampledImages < 4096;
    depthClampSupported = features.features.depthClamp;
    loadStoreOpNoneSupported = has(VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME);

    // QUARN_RECIPE_TEXMODE wins over QUARN_TEXMODE. If either is set, only the exact word compact
    // asks for compact arrays; QUARN_LEAN decides just when both are absent.
    const char* texMode = std::getenv("QUARN_RECIPE_TEXMODE");
    if (texMode == nullptr)
        texMode = std::getenv("QUARN_TEXMODE");
    const bool compactWished =
        texMode != nullptr ? std::strcmp(texMode, "compact") == 0 : std::getenv("QUARN_LEAN") != nullptr;
    // Collects everything the size choice depends on. The wish for compact arrays is one input
    // among the device limits, so the outcome may differ from it; the log line below prints both.
    TextureArrayLimits limits;
    limits.perStageResources = properties.limits.maxPerStageResources;
    limits.perSetSampledImages = properties.limits.maxDescriptorSetSampledImages;
    limits.perStageSampledImages = properties.limits.maxPerStageDescriptorSampledImages;
    limits.shortTextureArrays = capabilities.shortTextureArrays;
    limits.raytracing = raytracing;
    limits.compactWished = compactWished;
    limits.dynamicImageIndexing = features.features.shaderSampledImageArrayDynamicIndexing;
    const TextureArraySizes sizes = chooseTextureArraySizes(limits);
    capabilities.textureArraySize2D = sizes.size2D;
    capabilities.textureArraySizeTMEM = sizes.sizeTMEM;
    const char* depthClampMode = std::getenv("QUARN_RECIPE_DEPTHCLAMP");
    // An explicit setting decides by itself, and any word other than spec means legacy. Without
    // one, the mode follows the texture arrays: spec when a 2D array size was chosen, legacy when
    // it is 0.
    depthClampSpecMode = depthClampMode != nullptr ? std::strcmp(depthClampMode, "spec") == 0 : sizes.size2D != 0;
    // Used only for the log text here. On devices with short texture arrays it reads as on unless
    // the variable is exactly 0.
    const char* evictFix = std::getenv("QUARN_RECIPE_EVICTFIX");
    const char* evictText = !capabilities.shortTextureArrays                           ? "not needed"
                            : (evictFix != nullptr && std::strcmp(evictFix, "0") == 0) ? "off"
                                                                                       : "on";
    std::fprintf(
        stderr,
        "[vulkan] textures: mode %s (asked %s), small limit %d, arrays %u 2D and %u TMEM. Per stage: %u resources, %u storage images, "
        "%u storage buffers. Depth clamp %d, without it %s. Eviction fix %s\n",
        sizes.size2D != 0 ? "compact" : "legacy", texMode != nullptr ? texMode : "nothing",
        capabilities.shortTextureArrays, sizes.size2D, sizes.sizeTMEM, properties.limits.maxPerStageResources,
        properties.limits.maxPerStageDescriptorStorageImages, properties.limits.maxPerStageDescriptorStorageBuffers,
        depthClampSupported, depthClampSpecMode ? "spec" : "legacy", evictText);

    // This comes last because creating a buffer needs the finished device and its allocator. The
    // buffer is a member, and release drops it before the allocator.
    if (!nullDescriptorSupported) {
        RenderBufferDesc placeholder;
        placeholder.size = 16;
        placeholder.heapType = RenderHeapType::DEFAULT;
        placeholder.flags = RenderBufferFlag::VERTEX;
        nullBuffer = createBuffer(placeholder);
    }
}

// Loads the cache of earlier runs if both variables are set; otherwise it returns before creating
// a cache or registering the device. A rejected file costs only the saved work, as a fresh cache
// is tried next.
void VulkanDevice::createPipelineCache() {
    const char* lean = std::getenv("QUARN_LEAN");
    const char* folder = std::getenv("APP_FOLDER_PATH");
    if (lean == nullptr || folder == nullptr)
        return;
    pipelineCachePath = std::string(folder) + "/pipeline_cache.bin";
    const std::vector<uint8_t> bytes = readWholeFile(pipelineCachePath);

    VkPipelineCacheCreateInfo cacheInfo = {VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
    cacheInfo.initialDataSize = bytes.size();
    cacheInfo.pInitialData = bytes.empty() ? nullptr : bytes.data();
    // Starts as an error, so that a file with the wrong header, which never reaches
    // vkCreatePipelineCache, takes the same path as one the driver refuses.
    VkResult result = VK_ERROR_INCOMPATIBLE_DRIVER;
    // An empty buffer passes without a header check, because it simply asks for a new cache.
    if (bytes.empty() || pipelineCacheHeaderMatches(bytes, physicalDeviceProperties))
        result = vkCreatePipelineCache(vk, &cacheInfo, nullptr, &pipelineCache);
    std::fprintf(stderr, "[vulkan] pipeline cache: %zu KB from earlier runs, %s (%d)\n", bytes.size() / 1024,
                 result == VK_SUCCESS ? "ok" : "refused", result);
    if (result != VK_SUCCESS) {
        pipelineCache = VK_NULL_HANDLE;
        // A retry makes sense only if there was data to blame; an empty cache that failed would
        // fail again. The rejected file is renamed, which keeps it for inspection and stops the
        // next run from loading it.
        if (!bytes.empty()) {
            std::rename(pipelineCachePath.c_str(), (pipelineCachePath + ".refused").c_str());
            cacheInfo.initialDataSize = 0;
            cacheInfo.pInitialData = nullptr;
            result = vkCreatePipelineCache(vk, &cacheInfo, nullptr, &pipelineCache);
            std::fprintf(stderr, "[vulkan] pipeline cache: started empty, %s (%d)\n",
                         result == VK_SUCCESS ? "ok" : "refused", result);
            if (result != VK_SUCCESS)
                pipelineCache = VK_NULL_HANDLE;
        }
    }
    // The device is registered even if no cache could be created; savePipelineCache checks the
    // handle itself and then does nothing.
    std::lock_guard lock(savedCacheMutex);
    savedCacheDevice = this;
}

VulkanDevice::~VulkanDevice() { release(); }

// Can run more than once, for example by hand and then from the destructor: the resets are
// harmless on empty pointers, and the null device handle ends the second run early.
void VulkanDevice::release() {
    // The buffer goes before the allocator that backs its memory, and the allocator before the
    // device it calls into.
    nullBuffer.reset();
    allocator.reset();
    if (vk == VK_NULL_HANDLE)
        return;
    {
        // Held across clearing the pointer, saving and destroying. A concurrent
        // gpu_save_pipeline_cache either finishes first or finds the pointer already null.
        std::lock_guard lock(savedCacheMutex);
        if (savedCacheDevice == this)
            savedCacheDevice = nullptr;
        if (pipelineCache != VK_NULL_HANDLE) {
            savePipelineCache();
            vkDestroyPipelineCache(vk, pipelineCache, nullptr);
            pipelineCache = VK_NULL_HANDLE;
        }
    }
    // Queues belong to the device and vanish with it, but other objects created from it must
    // already be gone.
    vkDestroyDevice(vk, nullptr);
    vk = VK_NULL_HANDLE;
}

// Writes the cache to disk, giving up silently on any failure. Its callers here hold
// savedCacheMutex, and it must not lock that mutex itself, since std::mutex cannot be locked twice
// by one thread.
void VulkanDevice::savePipelineCache() {
    if (pipelineCache == VK_NULL_HANDLE)
        return;
    size_t size = 0;
    if (vkGetPipelineCacheData(vk, pipelineCache, &size, nullptr) != VK_SUCCESS || size == 0)
        return;
    std::vector<uint8_t> data(size);
    // size is updated to the bytes really written. If the cache grew since the first call, Vulkan
    // returns VK_INCOMPLETE, which is not VK_SUCCESS, so no truncated data is saved.
    if (vkGetPipelineCacheData(vk, pipelineCache, &size, data.data()) != VK_SUCCESS)
        return;
    // The data goes to a second file first, so a crash or a full disk during the write leaves the
    // previous cache intact.
    const std::string temporary = pipelineCachePath + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return;
    const size_t written = std::fwrite(data.data(), 1, size, file);
    // Buffered data may reach the disk only on close, so its result counts too. The file is closed
    // even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (written != size || !closed)
        return;
    // Only a completely written file takes the place of the old one.
    if (std::rename(temporary.c_str(), pipelineCachePath.c_str()) == 0)
        std::fprintf(stderr, "[vulkan] pipeline cache saved: %zu KB\n", size / 1024);
}

const RenderDeviceCapabilities& VulkanDevice::getCapabilities() const { return capabilities; }

const RenderDeviceDescription& VulkanDevice::getDescription() const { return description; }

// Returns Vulkan's bit mask unchanged, so RenderSampleCounts must use the same bits. The limits
// are device-wide: the format matters only as depth or colour.
RenderSampleCounts VulkanDevice::getSampleCountsSupported(RenderFormat format) const {
    if (RenderFormatIsDepth(format))
        return physicalDeviceProperties.limits.framebufferDepthSampleCounts;
    return physicalDeviceProperties.limits.framebufferColorSampleCounts;
}

// Captures are not supported by this backend, so starting and ending one both report failure.
bool VulkanDevice::beginCapture() { return false; }

bool VulkanDevice::endCapture() { return false; }

} // namespace gpu

extern "C" {

// Any value other than 0 switches it on, and the getter below reports it as exactly 1 or 0.
void gpu_narrow_barriers(int on) { gpu::narrowBarriers.store(on != 0); }

int gpu_narrow_barriers_on() { return gpu::narrowBarriers.load() ? 1 : 0; }

// Lets C code save the cache before the device is released. It does nothing when no device is
// registered, and it holds the lock for the whole save so that release has to wait.
void gpu_save_pipeline_cache() {
    std::lock_guard lock(gpu::savedCacheMutex);
    if (gpu::savedCacheDevice != nullptr)
        gpu::savedCacheDevice->savePipelineCache();
}
}
