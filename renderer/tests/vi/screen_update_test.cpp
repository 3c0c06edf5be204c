// Screen updates without a GPU: which video-interface updates become
// presents, and which pictures are copied from console memory into them.
#include "renderer_harness.hpp"

#include <gtest/gtest.h>

#include <string>

namespace lantern_test {
namespace {

constexpr uint32_t pictureAddress = 0x100000;

// A 320 x 240 NTSC picture of the given video type (status bits 0-1: 0
// blank, 1 reserved, 2 16-bit, 3 32-bit); origin one line in.
Lantern::VI screenOfType(uint32_t type) {
    Lantern::VI vi;
    vi.status = type;
    vi.width = 320;
    vi.origin = pictureAddress + (type >= 2 ? (320u << (type - 1)) : 0);
    vi.hStart = (0x06C << 16) | 0x2EC;
    vi.vStart = (0x025 << 16) | 0x1FF;
    vi.xScale = 0x200;
    vi.yScale = 0x400;
    return vi;
}

struct ScreenCase {
    std::string name;
    uint32_t type;
    size_t copiedBytes;        // of the picture in the present
    bool newBytesPresentAgain; // a CPU write into the picture makes a present
};

class ScreenUpdates : public ::testing::TestWithParam<ScreenCase>, protected RendererHarness {};

TEST_P(ScreenUpdates, OnlyAChangedScreenIsPresented) {
    const ScreenCase& c = GetParam();
    const Lantern::VI vi = screenOfType(c.type);
    Lantern::PresentQueue& queue = presentQueue;

    state.updateScreen(vi, false);
    ASSERT_EQ(state.presentId, 1u) << "a new video mode is always presented";
    EXPECT_EQ(queue.presents[0].presentId, 1u);
    EXPECT_EQ(queue.presents[0].fbBytes.size(), c.copiedBytes);

    state.updateScreen(vi, false);
    EXPECT_EQ(state.presentId, 1u) << "same registers, same bytes";

    writeWord(pictureAddress + 0x40, 0x12345678);
    state.updateScreen(vi, false);
    EXPECT_EQ(state.presentId, c.newBytesPresentAgain ? 2u : 1u);

    const uint64_t before = state.presentId;
    state.updateScreen(vi, true);
    EXPECT_EQ(state.presentId, before + 1) << "full sync always presents";
    EXPECT_EQ(queue.presents[queue.previousWriteCursor()].fbBytes.size(), c.copiedBytes);
}

INSTANTIATE_TEST_SUITE_P(VideoTypes, ScreenUpdates,
                         ::testing::Values(ScreenCase{"Blank", 0, 0, false},
                                           ScreenCase{"WithoutPixelSize", 1, 0, false},
                                           ScreenCase{"SixteenBits", 2, 320 * 240 * 2, true},
                                           ScreenCase{"ThirtyTwoBits", 3, 320 * 240 * 4, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

} // namespace
} // namespace lantern_test
