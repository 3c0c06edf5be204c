/*
 * Clears and resolves render targets on the device and compares the texels read back on the CPU.
 * In the drawing tests the target is moved to a writable layout, bound through a framebuffer,
 * cleared and then read through the test reader, which finishes the list it recorded. A last test
 * watches the free counts of the descriptor heaps, because a framebuffer takes slots there and has
 * to return them.
 */
#include "d3d12_buffer.hpp"
#include "d3d12_framebuffer.hpp"
#include "d3d12_test_device.hpp"
#include "d3d12_texture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace gpu;

using d3d12_test::rgba;
using Target = d3d12_test::TargetReader;

TEST(D3D12Framebuffer, ColourClearsFillTheTargetOrItsRectangles) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderTexture> texture =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET));
    const RenderTexture* attachments[] = {texture.get()};
    RenderFramebufferDesc desc;
    desc.colorAttachments = attachments;
    desc.colorAttachmentsCount = 1;
    const std::unique_ptr<RenderFramebuffer> framebuffer = device.createFramebuffer(desc);
    EXPECT_EQ(framebuffer->getWidth(), 16u);
    EXPECT_EQ(framebuffer->getHeight(), 8u);

    Target target;
    target.list->begin();
    const RenderTextureBarrier toTarget[] = {{texture.get(), RenderTextureLayout::COLOR_WRITE}};
    // The clear needs the texture in its render target state, so the barrier is recorded before
    // it.
    target.list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toTarget, 1);
    target.list->setFramebuffer(framebuffer.get());
    target.list->clearColor(0, {0.2f, 0.6f, 1.0f, 1.0f});
    // The edges are left, top, right and bottom, with the last two excluded: columns 4 to 7 and
    // rows 2 to 3, which is 8 texels. The second clear must leave the rest of the first one
    // untouched.
    const RenderRect corner{4, 2, 8, 4};
    target.list->clearColor(0, {1.0f, 0.0f, 0.0f, 0.0f}, &corner, 1);
    // An index past the framebuffer's targets clears nothing.
    target.list->clearColor(3, {0.0f, 0.0f, 0.0f, 0.0f});
    const std::vector<uint32_t> texels = target.finishAndRead(texture.get(), RenderFormat::R8G8B8A8_UNORM);

    for (uint32_t y = 0; y < 8; y++) {
        for (uint32_t x = 0; x < 16; x++) {
            const bool inCorner = x >= 4 && x < 8 && y >= 2 && y < 4;
            // In 8 bits the first clear colour becomes 0.2 * 255 = 51, 0.6 * 255 = 153 and 255.
            const uint32_t expected = inCorner ? rgba(255, 0, 0, 0) : rgba(51, 153, 255, 255);
            EXPECT_EQ(texels[y * 16 + x], expected) << x << ", " << y;
        }
    }
}

TEST(D3D12Framebuffer, DepthClearsAndADepthOnlyFramebuffersSize) {
    D3D12Device& device = d3d12_test::device();
    RenderTextureDesc depthDesc = d3d12_test::texture2D(RenderFormat::D32_FLOAT, RenderTextureFlag::DEPTH_TARGET);
    depthDesc.width = 16;
    const std::unique_ptr<RenderTexture> depth = device.createTexture(depthDesc);
    RenderFramebufferDesc desc;
    desc.depthAttachment = depth.get();
    // Without colour attachments the framebuffer has to take its size from the depth texture.
    const std::unique_ptr<RenderFramebuffer> framebuffer = device.createFramebuffer(desc);
    EXPECT_EQ(framebuffer->getWidth(), 16u);
    EXPECT_EQ(framebuffer->getHeight(), 8u);

    Target target;
    target.list->begin();
    const RenderTextureBarrier toDepth[] = {{depth.get(), RenderTextureLayout::DEPTH_WRITE}};
    target.list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toDepth, 1);
    target.list->setFramebuffer(framebuffer.get());
    // The format has no stencil part, so only the depth is cleared.
    target.list->clearDepthStencil(true, false, 0.75f);
    const std::vector<uint32_t> texels = target.finishAndRead(depth.get(), RenderFormat::D32_FLOAT);
    float value = 0.0f;
    // The texels arrive as raw 32-bit words, so the bits are copied into a float. 0.75 has an
    // exact binary form, which permits the exact comparison.
    std::memcpy(&value, &texels[5], sizeof(value));
    EXPECT_EQ(value, 0.75f);
}

TEST(D3D12Framebuffer, AFourSampleTargetResolvesToItsClearColour) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderTexture> multisampled =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET, 4));
    // The destination has a single sample and the same format as the source. It needs no render
    // target flag because it is only resolved into and read.
    const std::unique_ptr<RenderTexture> resolved =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, 0));
    const RenderTexture* attachments[] = {multisampled.get()};
    RenderFramebufferDesc desc;
    desc.colorAttachments = attachments;
    desc.colorAttachmentsCount = 1;
    const std::unique_ptr<RenderFramebuffer> framebuffer = device.createFramebuffer(desc);

    Target target;
    target.list->begin();
    const RenderTextureBarrier toTarget[] = {{multisampled.get(), RenderTextureLayout::COLOR_WRITE}};
    target.list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toTarget, 1);
    target.list->setFramebuffer(framebuffer.get());
    target.list->clearColor(0, {0.0f, 0.2f, 0.6f, 1.0f});
    // The target is unbound before the barrier takes it out of its writable layout.
    target.list->setFramebuffer(nullptr);
    const RenderTextureBarrier toResolve[] = {{multisampled.get(), RenderTextureLayout::RESOLVE_SOURCE},
                                              {resolved.get(), RenderTextureLayout::RESOLVE_DEST}};
    // Both textures change layout before the resolve: one is read as its source, the other written
    // as its destination.
    target.list->barriers(RenderBarrierStage::COPY, nullptr, 0, toResolve, 2);
    target.list->resolveTexture(resolved.get(), multisampled.get());
    const std::vector<uint32_t> texels = target.finishAndRead(resolved.get(), RenderFormat::R8G8B8A8_UNORM);
    for (uint32_t texel : texels) {
        // All four samples of a pixel hold the clear colour, so combining them must give exactly
        // that colour.
        ASSERT_EQ(texel, rgba(0, 51, 153, 255));
    }
}

TEST(D3D12Framebuffer, TargetsGiveTheirDescriptorSlotsBack) {
    D3D12Device& device = d3d12_test::device();
    const std::unique_ptr<RenderTexture> texture =
        device.createTexture(d3d12_test::texture2D(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET));
    const std::unique_ptr<RenderTexture> depth =
        device.createTexture(d3d12_test::texture2D(RenderFormat::D32_FLOAT, RenderTextureFlag::DEPTH_TARGET));
    // The same texture is attached twice, which must take two slots: they are counted by
    // attachment and not by texture.
    const RenderTexture* attachments[] = {texture.get(), texture.get()};
    RenderFramebufferDesc desc;
    desc.colorAttachments = attachments;
    desc.colorAttachmentsCount = 2;
    desc.depthAttachment = depth.get();
    // The device is shared with other tests, so the counts are compared with these starting values
    // and not with fixed numbers. They are read after both textures exist, which leaves the
    // framebuffer as the only change.
    const uint32_t targetsFree = device.getRenderTargetHeap().getFreeCount();
    const uint32_t depthsFree = device.getDepthStencilHeap().getFreeCount();
    {
        const std::unique_ptr<RenderFramebuffer> framebuffer = device.createFramebuffer(desc);
        const auto* d3d12Framebuffer = static_cast<const D3D12Framebuffer*>(framebuffer.get());
        EXPECT_EQ(d3d12Framebuffer->colorHandles.size(), 2u);
        EXPECT_EQ(d3d12Framebuffer->depthTarget, depth.get());
        EXPECT_EQ(device.getRenderTargetHeap().getFreeCount(), targetsFree - 2);
        EXPECT_EQ(device.getDepthStencilHeap().getFreeCount(), depthsFree - 1);
    }
    // The framebuffer was destroyed at the end of the inner scope, so both counts must be back
    // where they began; a lost slot would shrink the heap for good.
    EXPECT_EQ(device.getRenderTargetHeap().getFreeCount(), targetsFree);
    EXPECT_EQ(device.getDepthStencilHeap().getFreeCount(), depthsFree);
}

} // namespace
