/*
 * Runs the heap allocator and the descriptor sets against a real D3D12 device. A set takes one run
 * of slots from the device's view heap and one from its sampler heap when it is made, writes
 * descriptors into them by index, and gives both back when destroyed. The device is shared between
 * tests, so free counts are compared with those taken at the start and not with fixed numbers.
 * Several writes have no check after them: there the test is that the call gets through.
 */
#include "d3d12_buffer.hpp"
#include "d3d12_descriptor_set.hpp"
#include "d3d12_test_device.hpp"
#include "d3d12_texture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;
using T = RenderDescriptorRangeType;

// The first three runs fill slots 0 to 10, and then 3 to 7 are freed. The next run of four still
// starts at 11, behind the latest one. That leaves only slot 15 at the end, so the run of two goes
// back to 3. Free are now 5, 6, 7 and 15.
TEST(D3D12DescriptorHeapAllocator, RunsHandlesAndExhaustion) {
    ID3D12Device* d3d = d3d12_test::device().getD3D12Device();
    D3D12DescriptorHeapAllocator heap(d3d, 16, D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    ASSERT_NE(heap.getHeap(), nullptr);
    EXPECT_EQ(heap.allocate(3), 0);
    EXPECT_EQ(heap.allocate(5), 3);
    EXPECT_EQ(heap.allocate(3), 8);
    heap.free(3, 5);
    EXPECT_EQ(heap.allocate(4), 11);
    EXPECT_EQ(heap.allocate(2), 3);
    EXPECT_EQ(heap.getFreeCount(), 4u);
    // Four slots are free, but not four in a row.
    EXPECT_EQ(heap.allocate(4), -1);
    EXPECT_EQ(heap.allocate(17), -1);

    const UINT increment = d3d->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    // Slots are spaced by an increment the device reports, so an address has to be worked out with
    // it and not with a fixed size.
    EXPECT_EQ(heap.getCPUHandleAt(5).ptr - heap.getCPUHandleAt(0).ptr, 5u * increment);
    EXPECT_EQ(heap.getGPUHandleAt(5).ptr - heap.getGPUHandleAt(0).ptr, 5u * increment);
    EXPECT_NE(heap.getGPUHandleAt(0).ptr, 0u);

    D3D12DescriptorHeapAllocator targets(d3d, 4, D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
    // Render target heaps can't be visible to shaders in D3D12, so there is no GPU address and the
    // handle stays zero.
    EXPECT_EQ(targets.getGPUHandleAt(0).ptr, 0u);
}

TEST(D3D12DescriptorHeapAllocator, AFailedHeapHandsOutNothing) {
    testing::internal::CaptureStderr();
    // About a billion samplers is far beyond what D3D12 allows in a heap, so creation is sure to
    // fail.
    D3D12DescriptorHeapAllocator heap(d3d12_test::device().getD3D12Device(), 1u << 30,
                                      D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER);
    const std::string errors = testing::internal::GetCapturedStderr();
    // rfind from position 0 tests for a prefix, which leaves the error code itself open.
    EXPECT_EQ(errors.rfind("CreateDescriptorHeap failed with error code 0x", 0), 0u) << errors;
    EXPECT_EQ(heap.allocate(1), -1);
}

// The description only borrows the vector's data, so the ranges must still exist when the set is
// made from it.
RenderDescriptorSetDesc setOf(const std::vector<RenderDescriptorRange>& ranges, bool boundless = false,
                              uint32_t boundlessSize = 0) {
    return {ranges.data(), static_cast<uint32_t>(ranges.size()), boundless, boundlessSize};
}

TEST(D3D12DescriptorSet, SetsTakeRunsAndGiveThemBack) {
    D3D12Device& device = d3d12_test::device();
    const std::vector<RenderDescriptorRange> ranges = {{T::CONSTANT_BUFFER, 1, 0, nullptr},
                                                       {T::SAMPLER, 2, 1, nullptr}};
    const uint32_t viewsBefore = device.getViewHeap().getFreeCount();
    const uint32_t samplersBefore = device.getSamplerHeap().getFreeCount();
    // Held by pointer so that it can be destroyed in mid-test and the free counts read again.
    auto set = std::make_unique<D3D12DescriptorSet>(&device, setOf(ranges));
    EXPECT_EQ(set->viewRun.count, 1u);
    EXPECT_EQ(set->samplerRun.count, 2u);
    EXPECT_EQ(device.getViewHeap().getFreeCount(), viewsBefore - 1);
    EXPECT_EQ(device.getSamplerHeap().getFreeCount(), samplersBefore - 2);
    const int32_t firstView = set->viewRun.first;
    set.reset();
    EXPECT_EQ(device.getViewHeap().getFreeCount(), viewsBefore);
    EXPECT_EQ(device.getSamplerHeap().getFreeCount(), samplersBefore);
    const D3D12DescriptorSet again(&device, setOf(ranges));
    // The run just given back is the one handed out next, so making and dropping sets doesn't
    // creep through the heap.
    EXPECT_EQ(again.viewRun.first, firstView);
}

// The request for 70000 textures can't be met. The sampler run ends up empty as well, though a
// single sampler would be easy to place: a set has both its runs or neither.
TEST(D3D12DescriptorSet, AnExhaustedHeapLeavesTheRunEmptyAndDropsItsWrites) {
    D3D12Device& device = d3d12_test::device();
    const std::vector<RenderDescriptorRange> ranges = {{T::SAMPLER, 1, 0, nullptr}, {T::TEXTURE, 1, 1, nullptr}};
    testing::internal::CaptureStderr();
    D3D12DescriptorSet set(&device, setOf(ranges, true, 70000));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Allocator was unable to find free space for the set.");
    EXPECT_EQ(set.viewRun.first, -1);
    EXPECT_EQ(set.viewRun.count, 0u);
    EXPECT_EQ(set.samplerRun.count, 0u);
    RenderSamplerDesc samplerDesc;
    const std::unique_ptr<RenderSampler> sampler = device.createSampler(samplerDesc);
    // With a first slot of -1, a write that went ahead would land in front of the heap. Index 500
    // tries the same in the boundless part.
    set.setSampler(0, sampler.get());
    set.setTexture(1, nullptr, RenderTextureLayout::SHADER_READ, nullptr);
    set.setTexture(500, nullptr, RenderTextureLayout::SHADER_READ, nullptr);
}

TEST(D3D12DescriptorSet, EveryKindOfDescriptorIsWrittenInPlace) {
    D3D12Device& device = d3d12_test::device();
    const std::vector<RenderDescriptorRange> ranges = {
        {T::CONSTANT_BUFFER, 1, 0, nullptr},
        {T::FORMATTED_BUFFER, 1, 1, nullptr},
        {T::READ_WRITE_FORMATTED_BUFFER, 1, 2, nullptr},
        {T::STRUCTURED_BUFFER, 1, 3, nullptr},
        {T::READ_WRITE_STRUCTURED_BUFFER, 1, 4, nullptr},
        {T::BYTE_ADDRESS_BUFFER, 1, 5, nullptr},
        {T::READ_WRITE_BYTE_ADDRESS_BUFFER, 1, 6, nullptr},
        {T::SAMPLER, 1, 7, nullptr},
        {T::READ_WRITE_TEXTURE, 1, 8, nullptr},
        {T::TEXTURE, 1, 9, nullptr},
    };
    const std::unique_ptr<RenderDescriptorSet> made = device.createDescriptorSet(setOf(ranges, true, 8));
    // Indices 0 to 6 and 8 are eight single views, and the boundless range at 9 adds 8 more. The
    // sampler at index 7 is counted in the other heap, so index 9 has view slot 8.
    ASSERT_EQ(static_cast<D3D12DescriptorSet*>(made.get())->viewRun.count, 8u + 8u);
    ASSERT_EQ(static_cast<D3D12DescriptorSet*>(made.get())->samplerRun.count, 1u);
    RenderDescriptorSet& set = *made;

    // D3D12 allows unordered access views only on resources created with that flag, and the
    // read-write writes below need one.
    const std::unique_ptr<RenderBuffer> buffer =
        device.createBuffer({1024, RenderHeapType::DEFAULT, RenderBufferFlag::UNORDERED_ACCESS, false});
    const std::unique_ptr<RenderBufferFormattedView> formatted =
        buffer->createBufferFormattedView(RenderFormat::R32_UINT);
    const RenderBufferStructuredView structured{16, 2};
    // D3D12 takes constant buffer views in multiples of 256 bytes, so a size of 1 can't be passed
    // on as it is.
    set.setBuffer(0, buffer.get(), 1);
    set.setBuffer(1, buffer.get(), 0, nullptr, formatted.get());
    set.setBuffer(2, buffer.get(), 0, nullptr, formatted.get());
    set.setBuffer(3, buffer.get(), 512, &structured);
    set.setBuffer(4, buffer.get(), 512, &structured);
    set.setBuffer(5, buffer.get());
    set.setBuffer(6, buffer.get());
    // Writes over the descriptor just made at this index; a null buffer has to be accepted as
    // well.
    set.setBuffer(6, nullptr);

    RenderSamplerDesc samplerDesc;
    const std::unique_ptr<RenderSampler> sampler = device.createSampler(samplerDesc);
    set.setSampler(7, sampler.get());

    const RenderTextureDesc textureDesc =
        d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::UNORDERED_ACCESS);
    const std::unique_ptr<RenderTexture> texture = device.createTexture(textureDesc);
    RenderTextureViewDesc viewDesc;
    viewDesc.format = RenderFormat::R8G8B8A8_UNORM;
    viewDesc.dimension = RenderTextureViewDimension::TEXTURE_2D;
    viewDesc.mipLevels = 1;
    viewDesc.arraySize = 1;
    const std::unique_ptr<RenderTextureView> view = texture->createTextureView(viewDesc);
    set.setTexture(8, texture.get(), RenderTextureLayout::GENERAL, view.get());
    // The same index with a view, with a texture alone and with neither, as a view is optional and
    // so is the texture.
    set.setTexture(8, texture.get(), RenderTextureLayout::GENERAL, nullptr);
    set.setTexture(8, nullptr, RenderTextureLayout::GENERAL, nullptr);
    // The boundless textures: the first, one further on, the last, and one
    // past the set's run, which is dropped.
    set.setTexture(9, texture.get(), RenderTextureLayout::SHADER_READ, view.get());
    set.setTexture(10, nullptr, RenderTextureLayout::SHADER_READ, nullptr);
    // Index 16 is view slot 15, the last of 16. Index 17 would be slot 16, which may belong to
    // another set.
    set.setTexture(16, texture.get(), RenderTextureLayout::SHADER_READ, nullptr);
    set.setTexture(17, texture.get(), RenderTextureLayout::SHADER_READ, nullptr);
    // A sampler written at a view index, and a buffer at a texture index,
    // write nothing.
    set.setSampler(0, sampler.get());
    set.setBuffer(9, buffer.get());
    set.setAccelerationStructure(9, nullptr);
}

} // namespace
