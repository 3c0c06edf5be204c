// Frames drawn per game frame and their blend weights, for games slower
// than the display.
#include <lantern/frames/lantern_frame_pacing.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;

namespace {

struct Frame {
    float prevWeight;
    float curWeight;
};

std::vector<Frame> drawWorkload(FramePacing& pacing, uint32_t gameRate, uint32_t targetRate) {
    const FramePacing::Decision decision = pacing.decide(gameRate, targetRate, false, false);
    std::vector<Frame> frames;
    for (uint32_t i = 0; i < decision.frameCount; i++) {
        const FramePacing::Weights weights = pacing.nextWeights(false, 0.0f);
        frames.push_back({weights.prevWeight, weights.curWeight});
    }
    pacing.finish();
    return frames;
}

void expectFrames(const std::vector<Frame>& frames, const std::vector<Frame>& expected) {
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); i++) {
        EXPECT_FLOAT_EQ(frames[i].prevWeight, expected[i].prevWeight) << "frame " << i;
        EXPECT_FLOAT_EQ(frames[i].curWeight, expected[i].curWeight) << "frame " << i;
    }
}

} // namespace

TEST(FramePacing, TwentyHertzGameOnSixtyHertzDisplay) {
    FramePacing pacing;
    const std::vector<Frame> thirds = {{0, 1.0f / 3}, {1.0f / 3, 2.0f / 3}, {2.0f / 3, 1}};
    expectFrames(drawWorkload(pacing, 20, 60), thirds);
    expectFrames(drawWorkload(pacing, 20, 60), thirds);
    EXPECT_FLOAT_EQ(pacing.decide(20, 60, false, false).frameTime, 1.0f / 60);
}

TEST(FramePacing, UnevenRatesAlternateFrameCounts) {
    // 24 frames on 60: 2.5 frames per game frame, drawn as 2 then 3.
    FramePacing pacing;
    expectFrames(drawWorkload(pacing, 24, 60), {{0, 0.4f}, {0.4f, 0.8f}});
    expectFrames(drawWorkload(pacing, 24, 60), {{0, 0.2f}, {0.2f, 0.6f}, {0.6f, 1}});
}

TEST(FramePacing, OneFrameWithoutInterpolation) {
    struct Case {
        const char* name;
        uint32_t gameRate;
        uint32_t targetRate;
        bool paused;
        bool nothingToPresent;
        bool match;
        float frameTime;
    };
    const Case cases[] = {
        {"target rate 0: the game's own rate", 20, 0, false, false, false, 1.0f / 20},
        {"unknown game rate", 0, 60, false, false, true, 1.0f / 30},
        {"target not above the game", 60, 60, false, false, true, 1.0f / 60},
        {"paused", 20, 60, true, false, true, 1.0f / 20},
        {"nothing to present", 20, 60, false, true, true, 1.0f / 20},
    };
    for (const Case& c : cases) {
        FramePacing pacing;
        const FramePacing::Decision decision = pacing.decide(c.gameRate, c.targetRate, c.paused, c.nothingToPresent);
        EXPECT_EQ(decision.match, c.match) << c.name;
        EXPECT_FALSE(decision.interpolating) << c.name;
        EXPECT_EQ(decision.frameCount, 1u) << c.name;
        EXPECT_FLOAT_EQ(decision.frameTime, c.frameTime) << c.name;
        const FramePacing::Weights weights = pacing.nextWeights(c.paused, 0.25f);
        EXPECT_FLOAT_EQ(weights.curWeight, c.paused ? 0.25f : 1.0f) << c.name;
        EXPECT_FLOAT_EQ(weights.prevWeight, c.paused ? 0.75f : 0.0f) << c.name;
    }
}

TEST(FramePacing, SkipsLaggingAndRateChanges) {
    FramePacing pacing;
    // Frames left to a newer workload still count: the next game frame
    // starts at its own beginning.
    ASSERT_EQ(pacing.decide(20, 60, false, false).frameCount, 3u);
    pacing.nextWeights(false, 0);
    pacing.skipFrames(2);
    pacing.finish();
    expectFrames(drawWorkload(pacing, 20, 60), {{0, 1.0f / 3}, {1.0f / 3, 2.0f / 3}, {2.0f / 3, 1}});

    // After waiting on the present thread one frame is dropped.
    pacing.setLagging();
    expectFrames(drawWorkload(pacing, 20, 60), {{1.0f / 3, 2.0f / 3}, {2.0f / 3, 1}});
    expectFrames(drawWorkload(pacing, 20, 60), {{0, 1.0f / 3}, {1.0f / 3, 2.0f / 3}, {2.0f / 3, 1}});

    // A new rate starts the accumulator over.
    expectFrames(drawWorkload(pacing, 30, 60), {{0, 0.5f}, {0.5f, 1}});
}

TEST(FramePacing, FramesThatWouldOverrunThePeriodAreSkipped) {
    // A 50,000 µs period with 2,000 µs spent before the loop: three frames
    // share 48,000 µs, 16,000 each.
    struct Case {
        uint32_t i;
        double elapsedInLoop;
        double averageRecord;
        bool skip;
    };
    const Case cases[] = {
        {0, 90000, 0, false},    // the first frame is always drawn
        {1, 15000, 1000, false}, // within its share
        {1, 16001, 0, true},     // past its share
        {2, 30000, 18001, true}, // one more average frame would overrun
        {2, 30000, 18000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacing::skipForTime(c.i, 3, 50000, 2000, c.elapsedInLoop, c.averageRecord), c.skip)
            << c.i << " " << c.elapsedInLoop;
    }
    EXPECT_FALSE(FramePacing::skipForTime(2, 3, 0, 0, 1e9, 1e9)) << "an unknown game rate never skips";
}
