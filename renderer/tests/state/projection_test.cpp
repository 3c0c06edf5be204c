/*
 * Checks the records that a frame's draws are gathered in, from the inside out: game calls go into
 * a projection, projections into a framebuffer pair, and pairs into a workload. A call added to a
 * pair lands in its current projection and also updates the pair's own flags and counts, so a
 * projection has to be chosen with changeProjection first. Resetting or beginning anew drops the
 * contents but keeps storage, which makes the counters, not the sizes of the vectors, the measure
 * of what is in use. The last test covers the small helpers of draw calls, draw status and
 * warnings.
 */
#include <lantern/frames/lantern_command_warning.hpp>
#include <lantern/frames/lantern_workload.hpp>
#include <lantern/state/lantern_projection.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

namespace {

// Everything but the scissor stays at its default, so only the scissor can affect the projection's
// united rectangle.
GameCall callWithScissor(FixedRect scissor) {
    GameCall call{};
    call.callDesc.scissorRect = scissor;
    return call;
}

} // namespace

// Storage grows to twice the number of calls needed, not twice the old capacity: the first call
// needs 1 and reserves 2, the second fits, and the third needs 3 and reserves 6.
TEST(Projection, GameCallsReuseStorageAndGrowByDoubling) {
    Projection projection;
    projection.addGameCall(GameCall{});
    EXPECT_EQ(projection.gameCalls.capacity(), 2u);
    projection.addGameCall(GameCall{});
    projection.addGameCall(GameCall{});
    EXPECT_EQ(projection.gameCalls.capacity(), 6u);
    EXPECT_EQ(projection.gameCallCount, 3u);

    // After the reset one call is live, yet the vector still has three elements. The last two are
    // left over from before, so a reader has to stop at gameCallCount.
    projection.reset();
    projection.addGameCall(GameCall{});
    EXPECT_EQ(projection.gameCallCount, 1u);
    EXPECT_EQ(projection.gameCalls.size(), 3u);
    EXPECT_FALSE(projection.usesViewport());

    // A new game call is zero but for its two rectangles, which start null.
    const GameCall fresh{};
    EXPECT_TRUE(fresh.callDesc.rect.isNull());
    EXPECT_TRUE(fresh.callDesc.scissorRect.isNull());
    EXPECT_EQ(fresh.callDesc.triangleCount, 0u);
}

// The union takes the smaller left and top and the larger right and bottom: {0, 0, 100, 100} with
// {50, 50, 200, 80} gives {0, 0, 200, 100}. The null scissor in between must leave the result as
// it was.
TEST(Projection, ScissorsOfItsCallsAreUnited) {
    Projection projection;
    projection.addGameCall(callWithScissor({0, 0, 100, 100}));
    projection.addGameCall(callWithScissor(FixedRect()));
    EXPECT_EQ(projection.scissorRect, FixedRect(0, 0, 100, 100));
    projection.addGameCall(callWithScissor({50, 50, 200, 80}));
    EXPECT_EQ(projection.scissorRect, FixedRect(0, 0, 200, 100));
}

TEST(FramebufferPair, ProjectionsAndCallBookkeeping) {
    FramebufferPair pair;
    pair.reset();
    // A pair without projections is in none, not even for transform 0 and the rectangle type,
    // which zeroed leftovers could otherwise seem to match.
    EXPECT_FALSE(pair.inProjection(0, Projection::Type::Rectangle));
    EXPECT_EQ(pair.changeProjection(0, Projection::Type::Rectangle), 0u);
    EXPECT_EQ(pair.projections.capacity(), 2u);
    EXPECT_TRUE(pair.inProjection(0, Projection::Type::Rectangle));
    EXPECT_FALSE(pair.inProjection(1, Projection::Type::Rectangle));

    // A fill rectangle keeps the pair "fill rectangles only"; a triangle
    // draw ends that for good.
    GameCall fill{};
    // Other mode is written low word first, then high word. 0x300000 in the high word selects the
    // fill cycle type.
    fill.callDesc.otherMode = {0, 0x300000};
    pair.addGameCall(fill);
    EXPECT_TRUE(pair.fillRectanglesOnly);
    // The transform index is 0 as before, so the change of type alone opens a second projection.
    EXPECT_EQ(pair.changeProjection(0, Projection::Type::Triangle), 1u);
    GameCall depthDraw{};
    // The low word 0x30 holds depth compare (0x10) and depth update (0x20), which the pair reports
    // as depthRead and depthWrite. The high word 0x40 puts 1 in the colour dither field at bit 6,
    // hence the count in ditherPatterns[1].
    depthDraw.callDesc.otherMode = {0x30, 0x40};
    pair.addGameCall(depthDraw);
    EXPECT_FALSE(pair.fillRectanglesOnly);
    EXPECT_TRUE(pair.depthRead);
    EXPECT_TRUE(pair.depthWrite);
    EXPECT_EQ(pair.gameCallCount, 2u);
    EXPECT_EQ(pair.ditherPatterns[1], 1u);
    EXPECT_FALSE(pair.isEmpty());

    pair.reset();
    // A discard on its own does not count as content: only game calls make a pair non-empty.
    pair.discards.push_back(0x100000);
    EXPECT_TRUE(pair.isEmpty());
    EXPECT_STREQ(FramebufferPair::flushReasonText(FramebufferPair::FlushReason::SamplingFromColorImage),
                 "The next framebuffer pair samples from this color image.");
    // A value outside the named reasons must reach the fallback text rather than index past the
    // known ones.
    EXPECT_STREQ(FramebufferPair::flushReasonText(FramebufferPair::FlushReason(9)), "No valid reason provided.");
}

// All conditions have to meet before a pair loses early present: exactly one call, a rectangle,
// force-blend set, and the blender form that belongs to its cycle type. Every case that expects
// true breaks one of them.
TEST(FramebufferPair, EarlyPresentUnlessOneRectangleReadsTheFramebuffer) {
    constexpr uint32_t oneCycle = 0;
    constexpr uint32_t twoCycle = 0x100000;
    constexpr uint32_t copy = 0x200000;
    constexpr uint32_t forceBlend = 0x4000;
    constexpr uint32_t firstForm = 0xC840000;
    // The first form moved right by two bits (0xC840000 >> 2): the same blender selections, placed
    // in the fields of the second cycle. One-cycle mode therefore ignores it, while two-cycle mode
    // reacts to it.
    constexpr uint32_t secondForm = 0x3210000;
    struct Case {
        const char* name;
        Projection::Type type;
        uint32_t high;
        uint32_t low;
        uint32_t calls;
        bool early;
    };
    const Case cases[] = {
        {"one-cycle rectangle, first form, force-blend", Projection::Type::Rectangle, oneCycle, firstForm | forceBlend,
         1, false},
        {"one-cycle without force-blend blends nothing", Projection::Type::Rectangle, oneCycle, firstForm, 1, true},
        {"two-cycle, second form, force-blend", Projection::Type::Rectangle, twoCycle, secondForm | forceBlend, 1,
         false},
        {"two-cycle, second form, no force-blend", Projection::Type::Rectangle, twoCycle, secondForm, 1, true},
        {"one-cycle, second form", Projection::Type::Rectangle, oneCycle, secondForm | forceBlend, 1, true},
        {"copy mode", Projection::Type::Rectangle, copy, firstForm | forceBlend, 1, true},
        {"a triangle", Projection::Type::Triangle, oneCycle, firstForm | forceBlend, 1, true},
        {"two calls", Projection::Type::Rectangle, oneCycle, firstForm | forceBlend, 2, true},
    };
    for (const Case& c : cases) {
        FramebufferPair pair;
        pair.reset();
        pair.changeProjection(0, c.type);
        GameCall call{};
        call.callDesc.otherMode = {c.low, c.high};
        // The same call is added again for the case of two calls, so that only the count differs
        // from the first case.
        for (uint32_t i = 0; i < c.calls; i++) {
            pair.addGameCall(call);
        }
        EXPECT_EQ(pair.earlyPresentCandidate(), c.early) << c.name;
    }
}

// addFramebufferPair returns true when it opens a new pair and false when it takes over the
// current one because that is still empty. The second call thus replaces address 0x100000 with
// 0x140000 and the count stays 1; once a game call is in the pair, the next request opens index 1.
TEST(Workload, EmptyPairsAreReused) {
    Workload workload;
    EXPECT_EQ(workload.fbPairCount, 0u);
    // The current index is 0 both with no pair and with one, so only fbPairCount tells the two
    // apart.
    EXPECT_EQ(workload.currentFramebufferPairIndex(), 0u);
    EXPECT_TRUE(workload.addFramebufferPair(0x100000, 0, 2, 320, 0x200000));
    EXPECT_FALSE(workload.addFramebufferPair(0x140000, 0, 2, 320, 0x200000));
    EXPECT_EQ(workload.fbPairCount, 1u);
    EXPECT_EQ(workload.currentFramebufferPair().colorImage.address, 0x140000u);

    workload.currentFramebufferPair().changeProjection(0, Projection::Type::Rectangle);
    workload.currentFramebufferPair().addGameCall(GameCall{});
    EXPECT_TRUE(workload.addFramebufferPair(0x180000, 0, 2, 320, 0x200000));
    EXPECT_EQ(workload.currentFramebufferPairIndex(), 1u);

    // Index 0 of the per-projection lists is a neutral entry.
    EXPECT_EQ(workload.drawData.viewTransforms.size(), 1u);
    EXPECT_EQ(workload.drawData.transformGroups.size(), 1u);
    // This list holds four numbers for each entry, so the one neutral entry makes a size of 4.
    EXPECT_EQ(workload.drawData.viewportClipRatios.size(), 4u);
}

// Every field is first given a value that begin must not leave behind; a field left out of begin
// would show up here.
TEST(Workload, BeginForgetsTheFrameButKeepsStorage) {
    Workload workload;
    const uint8_t bytes[4] = {1, 2, 3, 4};
    workload.fbStorage.store(0, 0x100000, {bytes, 0, 4});
    workload.transformIdMap.emplace(5, 1);
    workload.idlessTransforms.push_back(2);
    workload.ditherNoiseStrength = 0.5f;
    workload.outputIndexCount = 30;
    workload.workloadId = 9;
    workload.viOriginalRate = 20;

    workload.begin(7);
    EXPECT_EQ(workload.submissionFrame, 7u);
    // The lookup entry is gone although the bytes behind it are still allocated, as the next check
    // shows.
    EXPECT_EQ(workload.fbStorage.get(0, 0x100000), nullptr);
    EXPECT_FALSE(workload.fbStorage.bytes.empty()) << "snapshot bytes stay allocated for reuse";
    EXPECT_TRUE(workload.transformIdMap.empty());
    EXPECT_TRUE(workload.idlessTransforms.empty());
    // The neutral strength is 1, not 0, so clearing this field like the others would be wrong.
    EXPECT_EQ(workload.ditherNoiseStrength, 1.0f);
    EXPECT_EQ(workload.outputIndexCount, 0u);
    EXPECT_EQ(workload.workloadId, 0u);
    EXPECT_EQ(workload.viOriginalRate, 0u);
}

TEST(DrawRecords, NamesScalesAndWarnings) {
    DrawCall call{};
    // The steps are signed with ten fraction bits: 0xFC00 is -1024, one texel per pixel backwards,
    // and 0x0400 is one texel forwards. Both count as identity; 0x0200 is half a texel and does
    // not.
    call.rectDsdx = 0xFC00;
    call.rectDtdy = 0x0400;
    EXPECT_TRUE(call.identityRectScale());
    call.rectDtdy = 0x0200;
    EXPECT_FALSE(call.identityRectScale());

    EXPECT_STREQ(DrawCall::attributeName(DrawAttribute::Combine), "Combine");
    // Values without a name of their own, among them one far above the others, must all give the
    // fallback text.
    for (const uint32_t unnamed : {3u, 21u, 40u}) {
        EXPECT_STREQ(DrawCall::attributeName(DrawAttribute(unnamed)), "Unknown");
    }

    DrawStatus status;
    status.setChanged(DrawAttribute::Texture);
    EXPECT_TRUE(status.isChanged(DrawAttribute::Texture));
    status.clearChange(DrawAttribute::Texture);
    // Without an argument, isChanged asks whether any attribute is marked.
    EXPECT_FALSE(status.isChanged());

    const CommandWarning warning = CommandWarning::format(
        "Texture tile #%u: The tile uses horizontal clamp, but the left coordinate is a higher value than the right "
        "coordinate. Only one column of pixels can be used.",
        7u);
    EXPECT_EQ(warning.message, "Texture tile #7: The tile uses horizontal clamp, but the left coordinate is a higher "
                               "value than the right coordinate. Only one column of pixels can be used.");
}
