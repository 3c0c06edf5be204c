/*
 * Records command lists, runs them on real queues and checks the bytes, states and counters that
 * come back. The data tests follow one path: fill an upload buffer, copy through default-heap
 * resources into a readback buffer, wait for a fence, then compare. Reading before that wait would
 * race with the GPU. Other tests look at the bookkeeping of semaphores, fences, timestamps and the
 * queue of unknown type.
 */
#include "d3d12_buffer.hpp"
#include "d3d12_command_list.hpp"
#include "d3d12_command_queue.hpp"
#include "d3d12_test_device.hpp"
#include "d3d12_texture.hpp"

#include <velmor_test/watchdog.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using namespace gpu;

// The default, upload and readback heaps are told apart by the argument alone; no usage flags are
// set and a committed resource is not demanded.
std::unique_ptr<RenderBuffer> makeBuffer(uint64_t size, RenderHeapType heapType) {
    return d3d12_test::device().createBuffer({size, heapType, RenderBufferFlag::NONE, false});
}

// The buffer must be mappable and at least as large as the data, since neither is checked here.
void fill(RenderBuffer& buffer, const std::vector<uint8_t>& bytes) {
    std::memcpy(buffer.map(), bytes.data(), bytes.size());
    buffer.unmap();
}

// Copies the bytes out before unmapping, because the mapped pointer is not valid afterwards. The
// size must not exceed the buffer, and the GPU must already be done writing to it.
std::vector<uint8_t> contents(RenderBuffer& buffer, size_t size) {
    const auto* data = static_cast<const uint8_t*>(buffer.map());
    std::vector<uint8_t> bytes(data, data + size);
    buffer.unmap();
    return bytes;
}

// Steps by 7 modulo 256: seed 11 gives 11, 18, 25 and so on. As 7 is odd, 256 bytes in a row are
// all different, and then the sequence repeats. Two different seeds never agree at the same
// position, so stale data from another seed cannot pass as the new data.
std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; i++) {
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    }
    return bytes;
}

// Submits one list on the queue and waits until the GPU is done with it.
void submitAndWait(RenderCommandQueue& queue, RenderCommandList& list) {
    // The fence must outlive the wait, after which callers may read results and record the list
    // again.
    const std::unique_ptr<RenderCommandFence> fence = d3d12_test::device().createCommandFence();
    const RenderCommandList* lists[] = {&list};
    queue.executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    queue.waitForCommandFence(fence.get());
}

TEST(D3D12CommandList, BufferCopiesThroughTrackedBarriersReadBack) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    ASSERT_TRUE(static_cast<D3D12CommandQueue*>(queue.get())->isValid());
    const std::unique_ptr<RenderCommandList> list = queue->createCommandList();

    const auto upload = makeBuffer(256, RenderHeapType::UPLOAD);
    const auto middle = makeBuffer(256, RenderHeapType::DEFAULT);
    const auto readback = makeBuffer(256, RenderHeapType::READBACK);
    const std::vector<uint8_t> bytes = pattern(256, 11);
    fill(*upload, bytes);

    list->begin();
    const RenderBufferBarrier intoCopy[] = {{middle.get(), RenderBufferAccess::WRITE}};
    list->barriers(RenderBarrierStage::COPY, intoCopy, 1, nullptr, 0);
    // The tracked state changes while the barrier is recorded, before the list is closed or
    // submitted.
    EXPECT_EQ(static_cast<D3D12Buffer*>(middle.get())->resourceStates, D3D12_RESOURCE_STATE_COPY_DEST);
    // The two copies rotate the data by 64 bytes: upload bytes 0 to 191 land at 64, and bytes 192
    // to 255 land at 0. A copy that ignored an offset would break the comparison.
    list->copyBufferRegion({middle.get(), 64}, {upload.get(), 0}, 192);
    list->copyBufferRegion({middle.get(), 0}, {upload.get(), 192}, 64);
    // The next copy reads from the middle buffer, so it has to leave the COPY_DEST state first.
    const RenderBufferBarrier outOfCopy[] = {{middle.get(), RenderBufferAccess::READ}};
    list->barriers(RenderBarrierStage::COPY, outOfCopy, 1, nullptr, 0);
    list->copyBuffer(readback.get(), middle.get());
    list->end();
    submitAndWait(*queue, *list);

    // Builds the same rotation on the CPU: the last 64 bytes first, then the first 192.
    std::vector<uint8_t> expected(bytes.begin() + 192, bytes.end());
    expected.insert(expected.end(), bytes.begin(), bytes.begin() + 192);
    EXPECT_EQ(contents(*readback, 256), expected);

    // The list records again after the GPU is done with it.
    fill(*upload, pattern(256, 99));
    list->begin();
    list->barriers(RenderBarrierStage::COPY, intoCopy, 1, nullptr, 0);
    list->copyBuffer(middle.get(), upload.get());
    list->barriers(RenderBarrierStage::COPY, outOfCopy, 1, nullptr, 0);
    list->copyBuffer(readback.get(), middle.get());
    list->end();
    submitAndWait(*queue, *list);
    EXPECT_EQ(contents(*readback, 256), pattern(256, 99));
}

TEST(D3D12CommandList, TextureCopiesGoThroughFootprints) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    const std::unique_ptr<RenderCommandList> list = queue->createCommandList();
    // 16 by 8 texels of 4 bytes: rows of 64 bytes, padded to the 256 that
    // footprints need.
    const std::unique_ptr<RenderTexture> texture =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, 0));
    const std::unique_ptr<RenderTexture> second =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, 0));
    const auto upload = makeBuffer(256 * 8, RenderHeapType::UPLOAD);
    const auto readback = makeBuffer(256 * 8, RenderHeapType::READBACK);
    // The pattern fills the padding of each row as well as its texels, 2048 bytes in all.
    const std::vector<uint8_t> bytes = pattern(256 * 8, 3);
    fill(*upload, bytes);

    list->begin();
    const RenderTextureBarrier intoCopy[] = {{texture.get(), RenderTextureLayout::COPY_DEST}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, intoCopy, 1);
    // The last argument gives the row width in texels: 64 texels of 4 bytes make the 256-byte row
    // pitch, although just 16 texels per row belong to the texture.
    list->copyTextureRegion(
        RenderTextureCopyLocation::Subresource(texture.get()),
        RenderTextureCopyLocation::PlacedFootprint(upload.get(), RenderFormat::R8G8B8A8_UNORM, 16, 8, 1, 64));
    // The first texture turns from destination into source while the second becomes the
    // destination, both in one call ahead of the copy between them.
    const RenderTextureBarrier copyAcross[] = {{texture.get(), RenderTextureLayout::COPY_SOURCE},
                                               {second.get(), RenderTextureLayout::COPY_DEST}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, copyAcross, 2);
    list->copyTexture(second.get(), texture.get());
    const RenderTextureBarrier readOut[] = {{second.get(), RenderTextureLayout::COPY_SOURCE}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, readOut, 1);
    list->copyTextureRegion(
        RenderTextureCopyLocation::PlacedFootprint(readback.get(), RenderFormat::R8G8B8A8_UNORM, 16, 8, 1, 64),
        RenderTextureCopyLocation::Subresource(second.get()));
    list->end();
    submitAndWait(*queue, *list);

    EXPECT_EQ(static_cast<D3D12Texture*>(second.get())->layout, RenderTextureLayout::COPY_SOURCE);
    const std::vector<uint8_t> result = contents(*readback, 256 * 8);
    // Only the first 64 bytes of each 256-byte row are texels. The rest is padding that the copy
    // need not write, so it is left out of the comparison.
    for (size_t row = 0; row < 8; row++) {
        EXPECT_EQ(std::memcmp(result.data() + row * 256, bytes.data() + row * 256, 64), 0) << "row " << row;
    }
}

TEST(D3D12CommandList, ACopyQueueTracksStatesWithoutBarriers) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::COPY);
    const std::unique_ptr<RenderCommandList> list = queue->createCommandList();
    const auto buffer = makeBuffer(256, RenderHeapType::DEFAULT);
    const std::unique_ptr<RenderTexture> texture =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, 0));
    list->begin();
    const RenderBufferBarrier bufferBarrier[] = {{buffer.get(), RenderBufferAccess::WRITE}};
    // A copy list cannot use shader-resource states in a barrier, so the wrapper has to record the
    // requested state and layout without issuing one.
    const RenderTextureBarrier textureBarrier[] = {{texture.get(), RenderTextureLayout::SHADER_READ}};
    list->barriers(RenderBarrierStage::COPY, bufferBarrier, 1, textureBarrier, 1);
    list->end();
    submitAndWait(*queue, *list);
    EXPECT_EQ(static_cast<D3D12Buffer*>(buffer.get())->resourceStates, D3D12_RESOURCE_STATE_COPY_DEST);
    // SHADER_READ must cover pixel shaders and the other stages, hence both state bits.
    EXPECT_EQ(static_cast<D3D12Texture*>(texture.get())->resourceStates,
              D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE);
    EXPECT_EQ(static_cast<D3D12Texture*>(texture.get())->layout, RenderTextureLayout::SHADER_READ);
}

TEST(D3D12CommandQueue, ASemaphoreOrdersTwoQueues) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderCommandQueue> first = device.createCommandQueue(RenderCommandListType::DIRECT);
    const std::unique_ptr<RenderCommandQueue> second = device.createCommandQueue(RenderCommandListType::DIRECT);
    const std::unique_ptr<RenderCommandList> writer = first->createCommandList();
    const std::unique_ptr<RenderCommandList> reader = second->createCommandList();
    const std::unique_ptr<RenderCommandSemaphore> semaphore = device.createCommandSemaphore();
    const std::unique_ptr<RenderCommandFence> fence = device.createCommandFence();
    const auto upload = makeBuffer(256, RenderHeapType::UPLOAD);
    const auto middle = makeBuffer(256, RenderHeapType::DEFAULT);
    const auto readback = makeBuffer(256, RenderHeapType::READBACK);
    fill(*upload, pattern(256, 42));

    // Neither list records a barrier. Direct3D 12 promotes a buffer from the common state to the
    // copy state it needs, and lets it decay back when the submission ends.
    writer->begin();
    writer->copyBuffer(middle.get(), upload.get());
    writer->end();
    reader->begin();
    reader->copyBuffer(readback.get(), middle.get());
    reader->end();

    RenderCommandSemaphore* semaphores[] = {semaphore.get()};
    const RenderCommandList* writes[] = {writer.get()};
    const RenderCommandList* reads[] = {reader.get()};
    // The first queue signals the semaphore and the second waits for it. Without that link the two
    // queues would run independently and the reader could copy the buffer before it was written.
    first->executeCommandLists(writes, 1, nullptr, 0, semaphores, 1);
    EXPECT_EQ(static_cast<D3D12CommandSemaphore*>(semaphore.get())->value, 2u);
    second->executeCommandLists(reads, 1, semaphores, 1, nullptr, 0, fence.get());
    // Only the reader's submission has a fence. That is enough, since the reader cannot finish
    // before the writer it waits for.
    second->waitForCommandFence(fence.get());
    EXPECT_EQ(contents(*readback, 256), pattern(256, 42));

    // A submission without lists still signals: the semaphore's fence
    // reaches 3, watched through an event with a bound only a hang reaches.
    first->executeCommandLists(nullptr, 0, nullptr, 0, semaphores, 1);
    EXPECT_EQ(static_cast<D3D12CommandSemaphore*>(semaphore.get())->value, 3u);
    // An auto-reset event that starts unsignalled, so the wait below can succeed only when the
    // fence sets it.
    const HANDLE reached = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    static_cast<D3D12CommandSemaphore*>(semaphore.get())->fence->SetEventOnCompletion(3, reached);
    // WaitForSingleObject takes its limit in milliseconds.
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(velmor_test::stall_limit);
    EXPECT_EQ(WaitForSingleObject(reached, static_cast<DWORD>(patience.count())), WAIT_OBJECT_0);
    CloseHandle(reached);
}

TEST(D3D12CommandQueue, AFenceIsWaitedOncePerSubmission) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    const std::unique_ptr<RenderCommandFence> commandFence = device.createCommandFence();
    auto* fence = static_cast<D3D12CommandFence*>(commandFence.get());
    ASSERT_TRUE(fence->isValid());
    // Nothing submitted: a wait returns at once.
    queue->waitForCommandFence(commandFence.get());

    // Even without lists each submission signals the fence: these two use the values 1 and 2.
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, commandFence.get());
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, commandFence.get());
    // The field is one ahead of the last submitted value, unlike the semaphore's value, which is
    // the number last signalled.
    EXPECT_EQ(fence->nextValue, 3u);
    queue->waitForCommandFence(commandFence.get());
    // The first wait is for value 1, but the GPU may have reached 2 by now, so the check allows
    // either. After the second wait the value must be exactly 2.
    EXPECT_GE(fence->fence->GetCompletedValue(), 1u);
    queue->waitForCommandFence(commandFence.get());
    EXPECT_EQ(fence->fence->GetCompletedValue(), 2u);
    // Both completions were waited for; a third wait has nothing to wait
    // on, even though the event may still be set.
    queue->waitForCommandFence(commandFence.get());
    // The extra wait must not move the count past the last submitted value.
    EXPECT_EQ(fence->waitedValue, 2u);
}

TEST(D3D12CommandQueue, TimestampsReadBackInOrder) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    EXPECT_GT(device.getTimestampFrequency(), 1u);
    const std::unique_ptr<RenderCommandList> list = queue->createCommandList();
    const std::unique_ptr<RenderQueryPool> pool = device.createQueryPool(2);
    ASSERT_EQ(pool->getCount(), 2u);
    const auto upload = makeBuffer(1 << 20, RenderHeapType::UPLOAD);
    const auto target = makeBuffer(1 << 20, RenderHeapType::DEFAULT);
    list->begin();
    // The reset of both queries comes before the writes to them in the same recording.
    list->resetQueryPool(pool.get(), 0, 2);
    list->writeTimestamp(pool.get(), 0);
    // Copying 1 MiB gives the GPU some work between the two timestamps.
    list->copyBuffer(target.get(), upload.get());
    list->writeTimestamp(pool.get(), 1);
    list->end();
    submitAndWait(*queue, *list);
    // The results are fetched after the GPU is done; getResults() is read only after this call.
    pool->queryResults();
    EXPECT_GT(pool->getResults()[0], 0u);
    // Equal values are allowed, because both timestamps can fall on the same tick.
    EXPECT_GE(pool->getResults()[1], pool->getResults()[0]);
}

// An unknown type still returns a queue object, and that queue still returns a list object.
// Callers therefore have to ask isValid(), as a null check would not notice the failure.
TEST(D3D12CommandQueue, AQueueOfNoTypeHasNoQueue) {
    const std::unique_ptr<RenderCommandQueue> queue =
        d3d12_test::device().createCommandQueue(RenderCommandListType::UNKNOWN);
    EXPECT_FALSE(static_cast<D3D12CommandQueue*>(queue.get())->isValid());
    EXPECT_FALSE(static_cast<D3D12CommandList*>(queue->createCommandList().get())->isValid());
}

} // namespace
