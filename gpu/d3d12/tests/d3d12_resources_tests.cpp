/*
 * Creates buffers, textures, pools and samplers on the test device and compares the wrappers' own
 * fields with what Direct3D 12 reports about the resources behind them. A creation that fails
 * still returns an object: isValid() is false, the reason goes to stderr, and the tests capture
 * that text. For pools, the allocation pointer shows whether a resource was placed in a block or
 * stands outside the blocks.
 */
#include "d3d12_buffer.hpp"
#include "d3d12_pool.hpp"
#include "d3d12_sampler.hpp"
#include "d3d12_test_device.hpp"
#include "d3d12_texture.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace gpu;

// Asks the resource itself for its heap, so the answer does not rest on what the wrapper recorded.
// A failed query is reported by EXPECT_EQ but does not stop the helper, which then returns the
// type from the zeroed structure.
D3D12_HEAP_TYPE heapTypeOf(ID3D12Resource* resource) {
    D3D12_HEAP_PROPERTIES properties = {};
    D3D12_HEAP_FLAGS flags = D3D12_HEAP_FLAG_NONE;
    EXPECT_EQ(resource->GetHeapProperties(&properties, &flags), S_OK);
    return properties.Type;
}

// Wraps the out-parameter form of GetDesc so that a single field can be read within an expression.
D3D12_RESOURCE_DESC descriptionOf(ID3D12Resource* resource) {
    D3D12_RESOURCE_DESC description = {};
    resource->GetDesc(&description);
    return description;
}

TEST(D3D12Buffer, EachHeapTypeGivesABufferInItsHeapAndState) {
    struct Case {
        RenderHeapType heapType;
        D3D12_HEAP_TYPE heap;
        D3D12_RESOURCE_STATES state;
    };
    const Case cases[] = {
        {RenderHeapType::DEFAULT, D3D12_HEAP_TYPE_DEFAULT, D3D12_RESOURCE_STATE_COMMON},
        {RenderHeapType::UPLOAD, D3D12_HEAP_TYPE_UPLOAD, D3D12_RESOURCE_STATE_GENERIC_READ},
        {RenderHeapType::READBACK, D3D12_HEAP_TYPE_READBACK, D3D12_RESOURCE_STATE_COPY_DEST},
    };
    for (const Case& c : cases) {
        // At 100 bytes with the CONSTANT flag, the resource and the description must differ: the
        // resource is 256 bytes wide, while desc.size keeps the 100 that was asked for.
        const std::unique_ptr<RenderBuffer> buffer =
            d3d12_test::device().createBuffer({100, c.heapType, RenderBufferFlag::CONSTANT, false});
        auto* d3d12Buffer = static_cast<D3D12Buffer*>(buffer.get());
        // The lines below dereference the resource, so the test has to stop here if creation
        // failed.
        ASSERT_TRUE(d3d12Buffer->isValid());
        EXPECT_EQ(heapTypeOf(d3d12Buffer->resource.Get()), c.heap);
        EXPECT_EQ(d3d12Buffer->resourceStates, c.state);
        EXPECT_EQ(descriptionOf(d3d12Buffer->resource.Get()).Width, 256u);
        EXPECT_EQ(d3d12Buffer->desc.size, 100u);
        EXPECT_NE(buffer->getDeviceAddress(), 0u);
        buffer->setName("Constants");
    }
}

TEST(D3D12Buffer, WhatIsWrittenThroughAMapReadsBack) {
    const std::unique_ptr<RenderBuffer> buffer =
        d3d12_test::device().createBuffer({64, RenderHeapType::UPLOAD, 0, false});
    auto* bytes = static_cast<uint8_t*>(buffer->map());
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 64; i++) {
        // The values run from 0 to 189 without wrapping, so no two positions share a byte and a
        // shifted read would show up.
        bytes[i] = static_cast<uint8_t>(i * 3);
    }
    const RenderRange written{0, 64};
    buffer->unmap(0, &written);
    // The pointer from the first map must not be used after unmap, so it is fetched again.
    bytes = static_cast<uint8_t*>(buffer->map());
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 64; i++) {
        EXPECT_EQ(bytes[i], static_cast<uint8_t>(i * 3));
    }
    buffer->unmap();
}

TEST(D3D12Buffer, AFailedCreationSaysWhyAndLeavesNoResource) {
    // The capture has to start before the creation that writes the message, and it is ended before
    // the checks so that their own output is not swallowed.
    testing::internal::CaptureStderr();
    // Far more than any heap can hold.
    const std::unique_ptr<RenderBuffer> buffer =
        d3d12_test::device().createBuffer({1ull << 50, RenderHeapType::DEFAULT, 0, false});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(static_cast<D3D12Buffer*>(buffer.get())->isValid());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The error code after the prefix is left open.
    EXPECT_EQ(errors.rfind("CreateResource failed with error code 0x", 0), 0u) << errors;
    // The calls from here on must be harmless without a resource: map gives null, the address is
    // 0, and unmap and setName simply return.
    EXPECT_EQ(buffer->map(), nullptr);
    EXPECT_EQ(buffer->getDeviceAddress(), 0u);
    buffer->unmap();
    buffer->setName("nothing");
}

using d3d12_test::texture2D;

TEST(D3D12Texture, TargetsWithClearValuesAndTheirViews) {
    RenderClearValue colour;
    colour.format = RenderFormat::R8G8B8A8_UNORM;
    colour.color = {0.25f, 0.5f, 0.75f, 1.0f};
    RenderTextureDesc desc = texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
    desc.optimizedClearValue = &colour;
    const std::unique_ptr<RenderTexture> target = d3d12_test::device().createTexture(desc);
    auto* d3d12Target = static_cast<D3D12Texture*>(target.get());
    ASSERT_TRUE(d3d12Target->isValid());
    EXPECT_EQ(d3d12Target->resourceStates, D3D12_RESOURCE_STATE_COMMON);
    EXPECT_EQ(d3d12Target->layout, RenderTextureLayout::UNKNOWN);
    // The clear value belongs to the caller and may be gone after creation, so the description
    // kept in the texture must not hold on to the pointer.
    EXPECT_EQ(d3d12Target->desc.optimizedClearValue, nullptr);

    RenderClearValue depthClear;
    depthClear.format = RenderFormat::D32_FLOAT;
    depthClear.depth = 1.0f;
    RenderTextureDesc depthDesc = texture2D(RenderFormat::D32_FLOAT, RenderTextureFlag::DEPTH_TARGET);
    depthDesc.optimizedClearValue = &depthClear;
    const std::unique_ptr<RenderTexture> depth = d3d12_test::device().createTexture(depthDesc);
    ASSERT_TRUE(static_cast<D3D12Texture*>(depth.get())->isValid());

    RenderTextureViewDesc viewDesc;
    viewDesc.format = RenderFormat::D32_FLOAT;
    viewDesc.dimension = RenderTextureViewDimension::TEXTURE_2D;
    // Ten mips are requested from a texture with a single one, so the view must come out with
    // mipLevels cut to 1.
    viewDesc.mipLevels = 10;
    viewDesc.arraySize = 1;
    const std::unique_ptr<RenderTextureView> view = depth->createTextureView(viewDesc);
    auto* d3d12View = static_cast<D3D12TextureView*>(view.get());
    // Shaders cannot read through a depth format, so the view translates D32_FLOAT into the colour
    // format with the same bits.
    EXPECT_EQ(d3d12View->format, DXGI_FORMAT_R32_FLOAT);
    EXPECT_EQ(d3d12View->mipLevels, 1u);
    EXPECT_EQ(d3d12View->shaderComponentMapping, 0x1688u);

    const std::unique_ptr<RenderTexture> multisampled = d3d12_test::device().createTexture(
        texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET, 4));
    ASSERT_TRUE(static_cast<D3D12Texture*>(multisampled.get())->isValid());
    EXPECT_EQ(descriptionOf(static_cast<D3D12Texture*>(multisampled.get())->resource.Get()).SampleDesc.Count, 4u);
}

// The number 200 is cast straight to a format. Textures must report the failure with the same
// message prefix as buffers.
TEST(D3D12Texture, ABadFormatFailsWithTheCreationMessage) {
    testing::internal::CaptureStderr();
    const std::unique_ptr<RenderTexture> texture =
        d3d12_test::device().createTexture(texture2D(static_cast<RenderFormat>(200), 0));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(static_cast<D3D12Texture*>(texture.get())->isValid());
    EXPECT_EQ(errors.rfind("CreateResource failed with error code 0x", 0), 0u) << errors;
}

TEST(D3D12Pool, PlacesBuffersInItsBlocksAndReusesFreedRuns) {
    RenderPoolDesc poolDesc;
    poolDesc.heapType = RenderHeapType::UPLOAD;
    // Exactly one block means that the buffers share one heap, and that the oversized request at
    // the end cannot be met by opening another block.
    poolDesc.minBlockCount = 1;
    poolDesc.maxBlockCount = 1;
    poolDesc.allowOnlyBuffers = true;
    const std::unique_ptr<RenderPool> pool = d3d12_test::device().createPool(poolDesc);
    ASSERT_TRUE(static_cast<D3D12Pool*>(pool.get())->isValid());

    // Placed buffers are aligned to 65536 bytes, so this size fills whole slots with no padding
    // between neighbours.
    const RenderBufferDesc bufferDesc{65536, RenderHeapType::UPLOAD, 0, false};
    std::unique_ptr<RenderBuffer> first = pool->createBuffer(bufferDesc);
    const std::unique_ptr<RenderBuffer> second = pool->createBuffer(bufferDesc);
    auto* firstBuffer = static_cast<D3D12Buffer*>(first.get());
    auto* secondBuffer = static_cast<D3D12Buffer*>(second.get());
    ASSERT_TRUE(firstBuffer->isValid() && secondBuffer->isValid());
    ASSERT_NE(firstBuffer->allocation, nullptr);
    EXPECT_TRUE(firstBuffer->allocation->isPlaced());
    EXPECT_EQ(heapTypeOf(firstBuffer->resource.Get()), D3D12_HEAP_TYPE_UPLOAD);
    // Kept as a number because the first buffer is destroyed further down, and its place is
    // compared after that.
    const uint64_t firstAddress = first->getDeviceAddress();
    // Either buffer may lie first in the heap, so the check below subtracts the smaller address
    // from the larger; the other way round the unsigned result would wrap.
    const uint64_t secondAddress = second->getDeviceAddress();
    // Placed in one heap, the two buffers do not overlap.
    EXPECT_GE(secondAddress > firstAddress ? secondAddress - firstAddress : firstAddress - secondAddress, 65536u);

    // A buffer written through one place keeps its bytes when another is
    // made beside it.
    std::memset(second->map(), 0x5A, 65536);
    second->unmap();
    // Destroying the buffer gives its run back to the block. The next buffer of equal size must
    // land on the same address.
    first.reset();
    const std::unique_ptr<RenderBuffer> third = pool->createBuffer(bufferDesc);
    ASSERT_TRUE(static_cast<D3D12Buffer*>(third.get())->isValid());
    EXPECT_EQ(third->getDeviceAddress(), firstAddress);
    // Zeros now cover the reused run. The first and last bytes of the second buffer are checked
    // afterwards, since a write past either end of the neighbour would hit those first.
    std::memset(third->map(), 0, 65536);
    third->unmap();
    const auto* bytes = static_cast<const uint8_t*>(second->map());
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[65535], 0x5A);
    second->unmap();

    // The one block, partly used, cannot take a buffer as large as itself.
    testing::internal::CaptureStderr();
    const std::unique_ptr<RenderBuffer> tooMany = pool->createBuffer({64ull << 20, RenderHeapType::UPLOAD, 0, false});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(static_cast<D3D12Buffer*>(tooMany.get())->isValid());
    // 0x8007000E is E_OUTOFMEMORY, the result expected once the only allowed block has no room
    // left.
    EXPECT_EQ(errors, "CreateResource failed with error code 0x8007000E.\n");
}

TEST(D3D12Pool, CommittedAndMultisampledTexturesStayOutOfTheBlocks) {
    RenderPoolDesc poolDesc;
    poolDesc.heapType = RenderHeapType::DEFAULT;
    const std::unique_ptr<RenderPool> pool = d3d12_test::device().createPool(poolDesc);
    ASSERT_TRUE(static_cast<D3D12Pool*>(pool.get())->isValid());

    const std::unique_ptr<RenderTexture> multisampled =
        pool->createTexture(texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET, 4));
    auto* texture = static_cast<D3D12Texture*>(multisampled.get());
    ASSERT_TRUE(texture->isValid());
    // A null allocation means that the texture did not come from the pool's blocks, even though
    // the pool created it.
    EXPECT_EQ(texture->allocation, nullptr);

    // The last field asks for a committed resource. The buffer after it differs in that field
    // alone and does get an allocation.
    const std::unique_ptr<RenderBuffer> committed = pool->createBuffer({256, RenderHeapType::DEFAULT, 0, true});
    auto* buffer = static_cast<D3D12Buffer*>(committed.get());
    ASSERT_TRUE(buffer->isValid());
    EXPECT_EQ(buffer->allocation, nullptr);
    const std::unique_ptr<RenderBuffer> placed = pool->createBuffer({256, RenderHeapType::DEFAULT, 0, false});
    ASSERT_NE(static_cast<D3D12Buffer*>(placed.get())->allocation, nullptr);
}

TEST(D3D12Sampler, TheDeviceMakesReadySamplerDescriptions) {
    RenderSamplerDesc desc;
    desc.minFilter = RenderFilter::LINEAR;
    desc.magFilter = RenderFilter::LINEAR;
    desc.borderColor = RenderBorderColor::OPAQUE_WHITE;
    const std::unique_ptr<RenderSampler> sampler = d3d12_test::device().createSampler(desc);
    auto* d3d12Sampler = static_cast<D3D12Sampler*>(sampler.get());
    // The mip mode is left at its default, which has to give the MIP_POINT half of this filter.
    EXPECT_EQ(d3d12Sampler->samplerDesc.Filter, D3D12_FILTER_MIN_MAG_LINEAR_MIP_POINT);
    // The enum is kept beside the four floats because a static sampler in a root signature takes
    // its border as an enum value, not as a colour.
    EXPECT_EQ(d3d12Sampler->borderColor, RenderBorderColor::OPAQUE_WHITE);
    EXPECT_EQ(d3d12Sampler->samplerDesc.BorderColor[3], 1.0f);
}

} // namespace
