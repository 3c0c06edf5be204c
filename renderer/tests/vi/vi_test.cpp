// What the video-interface registers say about the shown framebuffer.
#include <lantern/vi/lantern_vi.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

namespace {

// The usual 320 x 240 picture: 16-bit pixels, 640 half-pixels across, 474
// half-lines down, half-scale across.
VI usualVI() {
    VI vi;
    vi.status = 2;
    // One line of 320 pixels at 2 bytes is 640, or 0x280, so the picture itself begins at
    // 0x100000.
    vi.origin = 0x100280;
    vi.width = 320;
    vi.hStart = (108u << 16) | (108 + 640);
    vi.vStart = (37u << 16) | (37 + 474);
    vi.xScale = 0x200;
    vi.yScale = 0x400;
    return vi;
}

} // namespace

TEST(VITest, FramebufferAddressSizeAndVisibility) {
    VI vi = usualVI();
    EXPECT_EQ(vi.fbSiz(), 2u);
    EXPECT_EQ(vi.fbAddress(), 0x100000u);
    // Across, 640 half-pixels at half scale make 320. Down, 474 half-lines are 237 lines, which
    // are reported as 240.
    EXPECT_EQ(vi.fbSize(), (VI::Size{320, 240}));
    EXPECT_TRUE(vi.visible());
    EXPECT_EQ(vi.displayAspectRatio(), 4.0f / 3.0f);

    // The origin cannot move before address 0.
    vi.origin = 0x100;
    // Going back one line of 0x280 bytes would pass zero, so the origin is returned unchanged.
    EXPECT_EQ(vi.fbAddress(), 0x100u);
    // On an odd interlaced field the origin is two lines in.
    vi.origin = 0x100500;
    // Bit 6 marks the interlaced mode and the lowest bit of vCurrent the field. Two lines are
    // 0x500 bytes.
    vi.status |= 1u << 6;
    vi.vCurrent = 1;
    EXPECT_EQ(vi.fbAddress(), 0x100000u);

    VI blank = usualVI();
    blank.status = 0;
    EXPECT_FALSE(blank.visible());
    EXPECT_EQ(blank.fbSiz(), 0u);
    // Without a pixel size there is no line length to take off.
    EXPECT_EQ(blank.fbAddress(), blank.origin);

    VI empty = usualVI();
    // Start and end are equal, so the height is zero. The aspect ratio must still be a usable
    // number.
    empty.vStart = (37u << 16) | 37;
    EXPECT_EQ(empty.fbSize(), (VI::Size{0, 0}));
    EXPECT_EQ(empty.displayAspectRatio(), 4.0f / 3.0f);
}

TEST(VITest, CompatibilityIgnoresOriginAndType) {
    VI a = usualVI();
    VI b = usualVI();
    b.origin = 0x200280;
    b.status = 3;
    EXPECT_TRUE(a.compatibleWith(b));
    // Comparing for equality does see the origin and type that compatibility ignores.
    EXPECT_TRUE(a != b);
    b.width = 640;
    EXPECT_FALSE(a.compatibleWith(b));
    EXPECT_EQ(a.gamma(), 1.0f);
}

TEST(VITest, LogicalRateFromThreeEqualFactors) {
    VIHistory history;
    for (uint32_t factor : {2u, 2u, 2u}) {
        history.pushFactor(factor);
    }
    // Three factors of 2 give 60 / 2 = 30. One differing factor, or an empty history, gives 0 for
    // unknown.
    EXPECT_EQ(history.logicalRateFromFactors(), 30u);
    history.pushFactor(1);
    EXPECT_EQ(history.logicalRateFromFactors(), 0u);
    EXPECT_EQ(VIHistory{}.logicalRateFromFactors(), 0u);

    history.pushVI(usualVI(), 320);
    EXPECT_EQ(history.top().fbWidth, 320u);
    EXPECT_EQ(history.top().vi.origin, 0x100280u);
}
