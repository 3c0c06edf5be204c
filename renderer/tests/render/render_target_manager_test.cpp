// Render targets are kept by framebuffer identity; an override stands in for
// a key until removed, and deleting the owned targets leaves it.
#include <lantern/render/lantern_render_target_manager.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

// The test is one sequence on a single manager, so each step relies on the targets and settings
// left by the steps before it.
TEST(RenderTargetManagers, TargetsByKeyAndOverrides) {
    RenderTargetManager targets;
    gpu::RenderMultisampling multisampling;
    multisampling.sampleCount = 4;
    targets.setUsesHDR(true);
    const RenderTargetKey color(0x100000, 320, 2, Framebuffer::Type::Color);
    const RenderTargetKey depth(0x100000, 320, 2, Framebuffer::Type::Depth);
    RenderTarget* owned = targets.get(color);
    EXPECT_TRUE(owned->isEmpty());
    EXPECT_EQ(owned->address, 0x100000u);
    EXPECT_EQ(owned->type, Framebuffer::Type::Color);
    EXPECT_TRUE(owned->usesHDR);
    // HDR was set before this first get and is in the target, while the multisampling is still
    // only a local, so the count is the default of 1.
    EXPECT_EQ(owned->multisampling.sampleCount, 1u);
    EXPECT_EQ(targets.get(color), owned);
    // The two keys differ in nothing but the type, so sharing an address does not make two targets
    // one.
    EXPECT_NE(targets.get(depth), owned);

    targets.setMultisampling(multisampling);
    EXPECT_EQ(targets.get(color)->multisampling.sampleCount, 1u) << "only new targets take it";
    EXPECT_EQ(targets.get(RenderTargetKey(0x200000, 320, 2, Framebuffer::Type::Color))->multisampling.sampleCount, 4u);

    RenderTarget stand(0x300000, Framebuffer::Type::Color, multisampling, false);
    targets.setOverride(color, &stand);
    EXPECT_EQ(targets.get(color), &stand);
    // Passing true looks past the override to the target kept under the key.
    EXPECT_EQ(targets.get(color, true), owned);
    // From here owned dangles and must not be read again.
    targets.destroyAll();
    EXPECT_EQ(targets.get(color), &stand) << "overrides outlive the owned targets";
    targets.removeOverride(color);
    EXPECT_NE(targets.get(color), &stand);
}

TEST(RenderTargetManagers, EmptyKeys) {
    EXPECT_TRUE(RenderTargetKey().isEmpty());
    EXPECT_TRUE(RenderTargetKey(0x100, 0, 2, Framebuffer::Type::Color).isEmpty());
    EXPECT_TRUE(RenderTargetKey(0x100, 320, 2, Framebuffer::Type::None).isEmpty());
    // Address 0 and a zero third argument are valid; only a zero width or the None type empties a
    // key.
    EXPECT_FALSE(RenderTargetKey(0, 320, 0, Framebuffer::Type::Depth).isEmpty());
}
