// Render workers submit and wait, and hold their submission while the app
// is in the background; buffer uploaders grow their buffers by half again
// and move only the changed element range to the device.
#include "uploader_frame.hpp"
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/render/lantern_buffer_uploader.hpp>
#include <lantern/render/lantern_gpu_away.hpp>
#include <lantern/render/lantern_render_worker.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace Lantern;

namespace {

struct Element {
    uint8_t bytes[20];
};

std::vector<Element> elements(uint32_t count, uint8_t seed) {
    std::vector<Element> list(count);
    for (uint32_t i = 0; i < count; i++) {
        std::memset(list[i].bytes, seed + i, sizeof(Element));
    }
    return list;
}

} // namespace

class RenderWorkers : public velmor_test::VulkanTest {
protected:
    // The device buffer's first bytes, copied out through the worker.
    std::vector<uint8_t> deviceBytes(RenderWorker& worker, BufferPair& pair, uint64_t size) {
        auto readback = makeBuffer(size, gpu::RenderHeapType::READBACK);
        {
            RenderWorkerExecution execution(&worker);
            const gpu::RenderBufferBarrier toCopy = {pair.deviceBuffer.get(), gpu::RenderBufferAccess::READ};
            worker.commandList->barriers(gpu::RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
            worker.commandList->copyBufferRegion({readback.get(), 0}, {pair.deviceBuffer.get(), 0}, size);
        }
        return readBuffer<uint8_t>(readback.get(), size);
    }

    // One frame of the uploader: submit, record the transfer, execute, wait.
    void upload(BufferUploader& uploader, RenderWorker& worker, const std::vector<BufferUploader::Upload>& uploads) {
        uploader.submit(&worker, uploads);
        lantern_test::executeUploads(uploader, worker);
    }
};

TEST_F(RenderWorkers, ExecutionScopesAndExecuteThenWaitRunTheList) {
    RenderWorker worker(device.get(), "Workload Graphics", gpu::RenderCommandListType::DIRECT);
    EXPECT_EQ(worker.name, "Workload Graphics");
    { RenderWorkerExecution empty(&worker); }

    const uint32_t values[4] = {1, 2, 3, 4};
    auto source = uploadBuffer(values, sizeof(values));
    auto target = makeBuffer(sizeof(values), gpu::RenderHeapType::READBACK);
    worker.commandList->begin();
    worker.commandList->copyBufferRegion({target.get(), 0}, {source.get(), 0}, sizeof(values));
    worker.commandList->end();
    worker.execute();
    worker.wait();
    EXPECT_EQ(readBuffer<uint32_t>(target.get(), 4), std::vector<uint32_t>({1, 2, 3, 4}));

    RenderWorker copy(device.get(), "Texture Copy", gpu::RenderCommandListType::COPY);
    { RenderWorkerExecution empty(&copy); }
}

TEST_F(RenderWorkers, SubmissionWaitsWhileTheAppIsInTheBackground) {
    RenderWorker worker(device.get(), "Present Graphics", gpu::RenderCommandListType::DIRECT);
    quarn_gpu_away = 1;
    std::atomic<bool> closing{false};
    std::atomic<bool> done{false};
    std::thread recorder([&] {
        {
            RenderWorkerExecution execution(&worker);
            closing = true;
        }
        done = true;
    });
    while (!closing) {
        std::this_thread::yield();
    }
    // Parked in 5 ms steps: it cannot have submitted within a few of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(done);
    quarn_gpu_away = 0;
    recorder.join();
    EXPECT_TRUE(done);
}

TEST_F(RenderWorkers, UploadsGrowByHalfAndCopyOnlyTheChangedRange) {
    RenderWorker worker(device.get(), "Workload Graphics", gpu::RenderCommandListType::DIRECT);
    BufferUploader uploader(device.get());
    // Waiting before any submission returns at once.
    uploader.wait();

    // Ten 20-byte elements: ⌊3 × 200 ÷ 2⌋ = 300, rounded up to 512.
    BufferPair pair;
    std::vector<Element> data = elements(10, 1);
    BufferUploader::Upload first;
    first.data = data.data();
    first.startIndex = 0;
    first.endIndex = 10;
    first.stride = sizeof(Element);
    first.bufferFlags = gpu::RenderBufferFlag::STORAGE;
    first.bufferPair = &pair;
    upload(uploader, worker, {first});
    EXPECT_EQ(pair.allocatedSize, 512u);
    std::vector<uint8_t> bytes = deviceBytes(worker, pair, 200);
    EXPECT_EQ(std::memcmp(bytes.data(), data.data(), 200), 0);

    // Elements 5-9 change and only they move: the source's other elements
    // change too but stay old on the device.
    gpu::RenderBuffer* deviceBuffer = pair.deviceBuffer.get();
    data = elements(10, 100);
    BufferUploader::Upload partial = first;
    partial.data = data.data();
    partial.startIndex = 5;
    upload(uploader, worker, {partial});
    EXPECT_EQ(pair.deviceBuffer.get(), deviceBuffer);
    bytes = deviceBytes(worker, pair, 200);
    EXPECT_EQ(bytes[4 * 20], 1 + 4);
    EXPECT_EQ(bytes[5 * 20], 100 + 5);
    EXPECT_EQ(bytes[9 * 20 + 19], 100 + 9);

    // Thirty elements no longer fit: new buffers of ⌊3 × 600 ÷ 2⌋ = 900 →
    // 1024 bytes, filled from element 0 although the range began at 20.
    data = elements(30, 50);
    BufferUploader::Upload grown = first;
    grown.data = data.data();
    grown.startIndex = 20;
    grown.endIndex = 30;
    upload(uploader, worker, {grown});
    EXPECT_EQ(pair.allocatedSize, 1024u);
    bytes = deviceBytes(worker, pair, 600);
    EXPECT_EQ(std::memcmp(bytes.data(), data.data(), 600), 0);

    // One 16-byte element gets the smallest buffer; a pair without data is
    // still allocated.
    BufferPair small;
    BufferPair empty;
    const uint8_t sixteen[16] = {};
    BufferUploader::Upload one;
    one.data = sixteen;
    one.endIndex = 1;
    one.stride = 16;
    one.bufferFlags = gpu::RenderBufferFlag::STORAGE;
    one.bufferPair = &small;
    BufferUploader::Upload nothing = one;
    nothing.data = nullptr;
    nothing.bufferPair = &empty;
    upload(uploader, worker, {one, nothing});
    EXPECT_EQ(small.allocatedSize, 256u);
    EXPECT_NE(empty.deviceBuffer, nullptr);
}
