// The state's sample-count shift, which the draws' render flags carry,
// follows the sample count of its render targets.
#include <lantern/state/lantern_state.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;

TEST(RenderFlagSampleCount, FollowsTheTargetsCountOf1To8AndIgnoresOthers) {
    std::vector<uint8_t> rdram(0x1000);
    uint32_t miInterrupts = 0;
    State state(rdram.data(), rdram.size(), &miInterrupts, [] {});
    struct Case {
        uint32_t sampleCount;
        uint32_t shift;
    };
    // Each count starts from a shift no count gives, so that a count left
    // alone shows.
    constexpr uint32_t untouched = 7;
    for (const Case& c :
         std::vector<Case>{{1, 0}, {2, 1}, {4, 2}, {8, 3}, {0, untouched}, {3, untouched}, {16, untouched}}) {
        state.sampleCountShift = untouched;
        gpu::RenderMultisampling multisampling;
        multisampling.sampleCount = c.sampleCount;
        state.renderTargetManager.setMultisampling(multisampling);
        state.updateRenderFlagSampleCount();
        EXPECT_EQ(state.sampleCountShift, c.shift) << c.sampleCount << " samples";
    }
}
