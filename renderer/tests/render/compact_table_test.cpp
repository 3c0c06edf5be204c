// A compact texture table: entry 0 is the blank texture; textures take the
// next entries once each until the capacity, after which lookups give 0 and
// count as overflow.
#include <lantern/render/lantern_framebuffer_renderer.hpp>

#include <gtest/gtest.h>

using Lantern::FramebufferRenderer;

TEST(CompactTable, EntriesUpToTheCapacity) {
    // Only the pointers' identity matters to the table.
    const auto* miss = reinterpret_cast<const gpu::RenderTexture*>(0x10);
    const auto* a = reinterpret_cast<const gpu::RenderTexture*>(0x20);
    const auto* b = reinterpret_cast<const gpu::RenderTexture*>(0x30);
    const auto* c = reinterpret_cast<const gpu::RenderTexture*>(0x40);
    FramebufferRenderer::CompactTable table;
    table.capacity = 3;
    table.reset(miss);
    EXPECT_EQ(table.indexOf(miss), 0u);
    EXPECT_EQ(table.indexOf(a), 1u);
    EXPECT_EQ(table.indexOf(b), 2u);
    EXPECT_EQ(table.indexOf(a), 1u);
    EXPECT_EQ(table.indexOf(c), 0u);
    EXPECT_EQ(table.overflow, 1u);
    table.reset(miss);
    EXPECT_EQ(table.overflow, 0u);
    EXPECT_EQ(table.indexOf(c), 1u);
}
