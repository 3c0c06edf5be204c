/*
 * Runs the Vulkan backend on the installed driver, from choosing a device through the saved
 * pipeline cache to queues, fences and semaphores. The creation and cache tests steer the backend
 * through environment variables and judge it by the text it prints to stderr, besides capabilities
 * and files. Those variables, the stderr capture and the narrow-barrier switch belong to the whole
 * process, so a test that changes one has to clear it again for the tests after it. The queue
 * tests take device, queue, list and fence from a shared fixture and check the raw Vulkan handles
 * beneath the wrappers.
 */
#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/vulkan/vulkan_queue.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace gpu {
namespace {

using testing::HasSubstr;

TEST(VulkanDeviceCreation, LogsWhatItFoundAndChose) {
    velmor_test::ValidatedInterface renderInterface;
    ASSERT_NE(renderInterface.get(), nullptr);
    EXPECT_EQ(renderInterface->getCapabilities().shaderFormat, RenderShaderFormat::SPIRV);
    ASSERT_FALSE(renderInterface->getDeviceNames().empty());

    // Capturing starts only once the interface exists, so the log holds what createDevice prints
    // and nothing from instance creation.
    testing::internal::CaptureStderr();
    // A name that matches nothing must still give a device, namely the first one listed.
    auto device = renderInterface->createDevice("no device has this name");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getDescription().name, renderInterface->getDeviceNames()[0]);
    EXPECT_THAT(log, HasSubstr("[vulkan] descriptor indexing extension listed"));
    EXPECT_THAT(log, HasSubstr("[vulkan] dynamic image indexing"));
    EXPECT_THAT(log, HasSubstr("[vulkan] descriptor indexing: partially bound 1"));
    // The expected text stops after the major version, so a driver with any 1.x version passes.
    EXPECT_THAT(log, HasSubstr("[vulkan] " + device->getDescription().name + ", api 1."));
    EXPECT_THAT(log, HasSubstr("[vulkan] R8_UINT texel buffer: uniform"));
    EXPECT_THAT(log, HasSubstr("[vulkan] texel buffers: "));
    // "asked nothing" holds only while QUARN_TEXMODE is unset, which is why the test that sets it
    // also unsets it.
    EXPECT_THAT(log, HasSubstr("[vulkan] textures: mode legacy (asked nothing), small limit 0"));
    EXPECT_THAT(log, HasSubstr("Eviction fix not needed"));

    const RenderDeviceCapabilities& capabilities = device->getCapabilities();
    EXPECT_TRUE(capabilities.descriptorIndexing);
    EXPECT_TRUE(capabilities.resolveModes);
    EXPECT_TRUE(capabilities.queryPools);
    EXPECT_FALSE(capabilities.raytracingStateUpdate);
    EXPECT_FALSE(capabilities.shortTextureArrays);
    // Zero goes with the legacy texture mode logged above, where no short array limit applies.
    EXPECT_EQ(capabilities.textureArraySize2D, 0u);
    EXPECT_GE(capabilities.maxTextureSize, 4096u);
    // Neither value is fixed, only that the two agree, so the check works with unified and with
    // separate memory.
    EXPECT_EQ(capabilities.gpuUploadHeap, capabilities.uma);
    EXPECT_FALSE(device->beginCapture());
    EXPECT_FALSE(device->endCapture());
    EXPECT_TRUE(device->getSampleCountsSupported(RenderFormat::D32_FLOAT) & 1);
}

TEST(VulkanDeviceCreation, NoDriverGivesNoInterface) {
    // The Vulkan loader knows both variables, the second being the newer name, so both must point
    // at a missing file for the installed driver to stay hidden.
    setenv("VK_ICD_FILENAMES", "/nonexistent/driver.json", 1);
    setenv("VK_DRIVER_FILES", "/nonexistent/driver.json", 1);
    testing::internal::CaptureStderr();
    auto renderInterface = CreateVulkanInterface();
    const std::string log = testing::internal::GetCapturedStderr();
    // Cleared right after the call, because the following tests need the loader to find the real
    // driver again.
    unsetenv("VK_ICD_FILENAMES");
    unsetenv("VK_DRIVER_FILES");
    EXPECT_EQ(renderInterface, nullptr);
    // Without a driver nobody offers the surface extensions.
    EXPECT_THAT(log, HasSubstr("Missing required extension: VK_KHR_xlib_surface.\n"));
    EXPECT_THAT(log, HasSubstr("Unable to create instance. Required extensions are missing.\n"));
}

TEST(VulkanDeviceCreation, NamedDeviceIsTaken) {
    velmor_test::ValidatedInterface renderInterface;
    ASSERT_NE(renderInterface.get(), nullptr);
    // The last name differs from the fallback, which is the first, as soon as there are two
    // devices. With a single device both are the same and the test says less.
    const std::string name = renderInterface->getDeviceNames().back();
    auto device = renderInterface->createDevice(name);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getDescription().name, name);
}

// The request for compact mode is logged but not followed here: the log shows the mode in use next
// to the mode asked for.
TEST(VulkanDeviceCreation, CompactTexturesNeedAShortLimit) {
    // Set before the interface and the device are created, so it is in place whichever of them
    // reads it.
    setenv("QUARN_TEXMODE", "compact", 1);
    velmor_test::ValidatedInterface renderInterface;
    testing::internal::CaptureStderr();
    auto device = renderInterface->createDevice();
    const std::string log = testing::internal::GetCapturedStderr();
    unsetenv("QUARN_TEXMODE");
    // A device with descriptor indexing keeps boundless arrays.
    EXPECT_THAT(log, HasSubstr("textures: mode legacy (asked compact)"));
    EXPECT_EQ(device->getCapabilities().textureArraySize2D, 0u);
}

// Gives each test an empty application folder, so a cache file found there was put there by the
// test itself.
class PipelineCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process reuse the name, which works because TearDown deletes the folder in between.
        folder = std::filesystem::temp_directory_path() / ("velmor_cache_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        setenv("QUARN_LEAN", "1", 1);
        setenv("APP_FOLDER_PATH", folder.c_str(), 1);
    }

    void TearDown() override {
        unsetenv("QUARN_LEAN");
        unsetenv("APP_FOLDER_PATH");
        std::filesystem::remove_all(folder);
    }

    // Plays one program run: create a device, save its cache, release it, and return what was
    // printed meanwhile. Calling it twice in a test stands for two runs that share the folder.
    std::string createAndRelease() {
        velmor_test::ValidatedInterface renderInterface;
        testing::internal::CaptureStderr();
        auto device = renderInterface->createDevice();
        // The call takes no device and relies on process-wide state, so it has to come while the
        // device is still alive.
        gpu_save_pipeline_cache();
        // Released before the capture ends, so messages from the teardown are part of the returned
        // log too.
        device.reset();
        return testing::internal::GetCapturedStderr();
    }

    std::filesystem::path folder;
};

TEST_F(PipelineCacheTest, SavedCacheIsAcceptedNextRun) {
    const std::string first = createAndRelease();
    // The folder is still empty on the first run, hence 0 KB loaded.
    EXPECT_THAT(first, HasSubstr("[vulkan] pipeline cache: 0 KB from earlier runs, ok (0)"));
    EXPECT_THAT(first, HasSubstr("[vulkan] pipeline cache saved:"));
    ASSERT_TRUE(std::filesystem::exists(folder / "pipeline_cache.bin"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pipeline_cache.bin.new"));

    const std::string second = createAndRelease();
    // The size is left out because it depends on how much data the driver put into its cache.
    EXPECT_THAT(second, HasSubstr("from earlier runs, ok (0)"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pipeline_cache.bin.refused"));
}

TEST_F(PipelineCacheTest, ForeignCacheNeverReachesTheDriver) {
    // A header of the right size from another vendor and device.
    std::vector<uint8_t> bytes(4096, 0xAB);
    // These are the first four fields of the standard cache header: length, version, vendor and
    // device. They fill 16 of the 32 header bytes; the other 16, the cache UUID, keep the 0xAB
    // filler and so are foreign as well.
    const uint32_t header[] = {32, VK_PIPELINE_CACHE_HEADER_VERSION_ONE, 0x1234, 0x5678};
    std::memcpy(bytes.data(), header, sizeof(header));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the device looks for it.
    std::ofstream(folder / "pipeline_cache.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    const std::string log = createAndRelease();
    // The 4096 bytes written above are reported as 4 KB.
    EXPECT_THAT(log, HasSubstr("[vulkan] pipeline cache: 4 KB from earlier runs, refused"));
    EXPECT_THAT(log, HasSubstr("[vulkan] pipeline cache: started empty, ok (0)"));
    // The refused file is kept under another name instead of being deleted.
    EXPECT_TRUE(std::filesystem::exists(folder / "pipeline_cache.bin.refused"));
    // The empty cache is saved in place of the refused one.
    EXPECT_TRUE(std::filesystem::exists(folder / "pipeline_cache.bin"));
}

TEST(PipelineCacheOff, NoFolderNoCache) {
    // Set as in the cache fixture, so the missing folder is what makes the difference here.
    setenv("QUARN_LEAN", "1", 1);
    unsetenv("APP_FOLDER_PATH");
    velmor_test::ValidatedInterface renderInterface;
    auto device = renderInterface->createDevice();
    EXPECT_EQ(static_cast<VulkanDevice*>(device.get())->pipelineCache, VkPipelineCache(VK_NULL_HANDLE));
    EXPECT_EQ(savedCacheDevice, nullptr);
    // Nothing is checked after this call: with no device registered for saving, it merely has to
    // return.
    gpu_save_pipeline_cache();
    unsetenv("QUARN_LEAN");
}

TEST(NarrowBarriers, SwitchIsProcessWide) {
    EXPECT_EQ(gpu_narrow_barriers_on(), 0);
    // Any nonzero argument means on: 5 goes in and 1 is read back.
    gpu_narrow_barriers(5);
    EXPECT_EQ(gpu_narrow_barriers_on(), 1);
    // Besides being checked, this restores the off state that the first expectation relies on.
    gpu_narrow_barriers(0);
    EXPECT_EQ(gpu_narrow_barriers_on(), 0);
}

// Adds nothing to the base fixture and only gives the queue tests their own suite name.
class VulkanQueueTest : public velmor_test::VulkanTest {};

TEST_F(VulkanQueueTest, VirtualQueuesShareHardwareQueuesEvenly) {
    VulkanDevice* vulkan = vulkanDevice();
    const uint32_t family = vulkan->queueFamilyIndices[0];
    const size_t hardwareQueues = vulkan->queueFamilies[family].queues.size();
    ASSERT_GE(hardwareQueues, 1u);

    // The fixture's own queue already holds one place.
    testing::internal::CaptureStderr();
    // With the fixture's queue this makes six virtual queues. Over four hardware queues an even
    // spread is 2, 2, 1, 1, and over a single one it is 6; the gap between fullest and emptiest is
    // at most 1 either way.
    std::vector<std::unique_ptr<RenderCommandQueue>> queues;
    for (int i = 0; i < 5; i++)
        queues.push_back(device->createCommandQueue(RenderCommandListType::DIRECT));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("[queues] virtual "));
    EXPECT_THAT(log, HasSubstr(" of " + std::to_string(hardwareQueues) + "\n"));

    size_t most = 0;
    size_t least = SIZE_MAX;
    for (const VulkanQueue& queue : vulkan->queueFamilies[family].queues) {
        most = std::max(most, queue.virtualQueues.size());
        least = std::min(least, queue.virtualQueues.size());
    }
    EXPECT_LE(most - least, 1u);

    // A freed place is taken again by the next queue.
    const uint32_t freed = static_cast<VulkanCommandQueue*>(queues[2].get())->queueIndex;
    // Must be reset first: plain assignment would create the new queue while the old one still
    // held its place.
    queues[2].reset();
    queues[2] = device->createCommandQueue(RenderCommandListType::COPY);
    // Copy queues may belong to another family, and a queue index can only be compared within one
    // family.
    if (vulkan->queueFamilyIndices[2] == family) {
        EXPECT_EQ(static_cast<VulkanCommandQueue*>(queues[2].get())->queueIndex, freed);
    }
}

// A generous bound for work the CPU driver finishes at once: a submission
// that never signals fails here instead of hanging in the fence wait.
constexpr uint64_t patientNanoseconds = 60'000'000'000ull;

TEST_F(VulkanQueueTest, EmptySubmissionSignalsTheFence) {
    const VkDevice vk = vulkanDevice()->vk;
    const VkFence vkFence = static_cast<VulkanCommandFence*>(fence.get())->vk;
    EXPECT_EQ(vkGetFenceStatus(vk, vkFence), VK_NOT_READY);
    for (int round = 0; round < 2; round++) {
        // No lists and no semaphores: the fence alone has to make this a real submission.
        queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
        // This bounded wait leaves the fence signalled, so the wrapper's wait below returns at
        // once and then does the reset.
        ASSERT_EQ(vkWaitForFences(vk, 1, &vkFence, VK_TRUE, patientNanoseconds), VK_SUCCESS) << "round " << round;
        queue->waitForCommandFence(fence.get());
        // Waiting reset the fence, so it can carry the next submission.
        EXPECT_EQ(vkGetFenceStatus(vk, vkFence), VK_NOT_READY) << "round " << round;
    }
}

// The direct queue copies a pattern into a buffer and signals; the copy queue
// waits for that before copying it on. Twice, so that a signal nobody waited
// for shows as a validation error when it is signalled again.
TEST_F(VulkanQueueTest, SemaphoresChainSubmissionsOnCopyQueues) {
    auto copyQueue = device->createCommandQueue(RenderCommandListType::COPY);
    auto copyList = copyQueue->createCommandList();
    auto semaphore = device->createCommandSemaphore();
    RenderCommandSemaphore* semaphores[] = {semaphore.get()};
    const VkFence vkFence = static_cast<VulkanCommandFence*>(fence.get())->vk;
    constexpr uint64_t bytes = 1024;
    auto middle = makeBuffer(bytes, RenderHeapType::DEFAULT);
    auto readback = makeBuffer(bytes, RenderHeapType::READBACK);
    for (uint32_t round = 0; round < 2; round++) {
        std::vector<uint32_t> pattern(bytes / 4);
        // Round 0 writes 7000 to 7255 and round 1 writes 14000 to 14255. The ranges do not
        // overlap, so data left from the first round cannot pass in the second.
        std::iota(pattern.begin(), pattern.end(), 7000u * (round + 1));
        // The upload buffer lives until the end of the round, past the fence wait, so the GPU has
        // finished reading it by then.
        auto upload = uploadBuffer(pattern.data(), bytes);

        list->begin();
        list->copyBuffer(middle.get(), upload.get());
        list->end();
        const RenderCommandList* first[] = {list.get()};
        // No fence is needed here: the copy queue waits on the semaphore, so its own fence also
        // covers this submission.
        queue->executeCommandLists(first, 1, nullptr, 0, semaphores, 1, nullptr);

        copyList->begin();
        const RenderBufferBarrier toCopy = {middle.get(), RenderBufferAccess::READ};
        copyList->barriers(RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
        copyList->copyBuffer(readback.get(), middle.get());
        // The copy stage also covers host access in the barrier masks, which makes the written
        // data visible to the CPU read below.
        const RenderBufferBarrier toHost = {readback.get(), RenderBufferAccess::READ};
        copyList->barriers(RenderBarrierStage::COPY, &toHost, 1, nullptr, 0);
        copyList->end();
        const RenderCommandList* second[] = {copyList.get()};
        copyQueue->executeCommandLists(second, 1, semaphores, 1, nullptr, 0, fence.get());
        ASSERT_EQ(vkWaitForFences(vulkanDevice()->vk, 1, &vkFence, VK_TRUE, patientNanoseconds), VK_SUCCESS);
        // Resets the fence, which the next round submits again.
        copyQueue->waitForCommandFence(fence.get());
        EXPECT_EQ(readBuffer<uint32_t>(readback.get(), pattern.size()), pattern) << "round " << round;
    }
}

} // namespace
} // namespace gpu
