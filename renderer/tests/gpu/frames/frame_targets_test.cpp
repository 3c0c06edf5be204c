// The targets of a frame's pairs: each pair draws into the target of its
// colour image, with the target of its depth image or the one shared by
// pairs without depth, and every target reaches its size for the frame
// before the pairs are drawn. The program also runs under the address
// sanitizer, which sees a pair drawn through what a target made again had
// freed.
#include "gbi_commands.hpp"
#include "display_list_app.hpp"

#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/render/lantern_render_target.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using namespace lantern_test::frame;
using lantern_test::Pixel;

namespace {

using FrameTargetsTest = lantern_test::DisplayListAppTest;

// A colour image filled with one 16-bit pixel, rows high.
std::vector<DisplayList> filled(uint32_t address, uint32_t imageWidth, uint32_t rows, uint16_t pixel) {
    return {
        colorImage(0, 2, imageWidth, address),
        scissor(0, 0, imageWidth << 2, rows << 2),
        otherMode(cycleFill | ditherOff, 0),
        {0xF7000000u, uint32_t(pixel) << 16 | pixel},
        {0xF6000000u | (imageWidth - 1) << 14 | (rows - 1) << 2, 0},
    };
}

} // namespace

// A pair can grow a target that an earlier pair's depth target must match.
// Here four pairs: a small image filled, a strip of the test frame's image
// filled, the small image again, then the depth-tested test frame. The
// strip's colour target grows with the test frame after the strip had
// grown the depth target shared by pairs without depth to it; the shared
// target must grow again, and it must before the small image's pair is
// handed over with it, or the small image draws through what its growth
// freed.
TEST_F(FrameTargetsTest, APairThatGrowsATargetLateLeavesThePairsBeforeItDrawn) {
    constexpr uint32_t smallAddress = 0x300000;
    constexpr uint32_t smallWidth = 64;
    constexpr uint32_t smallHeight = 16;
    constexpr uint32_t stripHeight = 8;
    constexpr uint32_t depthAddress = 0x200000;
    constexpr uint16_t red = 0xF801;
    constexpr uint32_t zBuffer = 0x00000001;
    constexpr uint32_t zCompareUpdate = 0x30;
    shadedModes = {zBuffer, zCompareUpdate};
    std::vector<DisplayList> before = filled(smallAddress, smallWidth, smallHeight, red);
    for (const auto& commands :
         {filled(colorAddress, width, stripHeight, red), filled(smallAddress, smallWidth, smallHeight, red)}) {
        before.insert(before.end(), commands.begin(), commands.end());
    }
    before.push_back(depthImage(depthAddress));
    writeFrame({}, before);
    runList();
    app->workloadQueue->waitForWorkloadId(1);
    app->workloadQueue->waitForIdle();

    SharedQueueResources& shared = *app->sharedQueueResources;
    std::lock_guard lock(shared.workloadMutex);
    RenderTarget* small =
        shared.renderTargetManager.get(RenderTargetKey(smallAddress, smallWidth, 2, Framebuffer::Type::Color));
    ASSERT_NE(small->texture, nullptr);
    const Pixel drawnRed = {0xFFFF, 0, 0, 0xFFFF};
    for (const Pixel& pixel : readTexture(small->texture.get(), small->format, smallWidth, smallHeight)) {
        EXPECT_EQ(pixel, drawnRed);
    }
}
