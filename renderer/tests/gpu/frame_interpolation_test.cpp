// Frames drawn between two game frames: the triangle of the test frame
// moves steadily over three game frames, matching pairs them and each frame
// a 20 Hz game gets on a 60 Hz display is recorded at its own moment, so
// the triangle stands a third, two thirds and all of the way along its
// last step.
#include "display_list_app.hpp"

#include <lantern/frames/lantern_frame_pacing.hpp>
#include <lantern/frames/lantern_game_frame.hpp>
#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/render/lantern_render_target.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

using namespace Lantern;

namespace {

using namespace lantern_test::frame;

// Model units the triangle moves right between the two game frames.
constexpr float step = 48.0f;

class FrameInterpolationTest : public lantern_test::DisplayListAppTest {
protected:
    // The test frame with its model matrix moved right by x model units.
    void runGameFrame(float x, uint64_t workloadId) {
        writeFrame();
        const uint32_t fixed = uint32_t(int32_t(std::lround(x * 65536.0f)));
        // Row 3, column 0 of the console's matrix: the translation along x.
        writeHalf(modelViewAddress + 2 * 12, uint16_t(fixed >> 16));
        writeHalf(modelViewAddress + 32 + 2 * 12, uint16_t(fixed & 0xFFFF));
        runList();
        app->workloadQueue->waitForWorkloadId(workloadId);
        app->workloadQueue->waitForIdle();
    }

    // The first column of the colour image's row that the triangle covers:
    // its shade there is more than half red, where the fill has none.
    std::optional<uint32_t> leftEdge(uint32_t row) {
        SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        RenderTarget* target =
            shared.renderTargetManager.get(RenderTargetKey(colorAddress, width, 2, Framebuffer::Type::Color));
        const std::vector<lantern_test::Pixel> pixels = readTexture(target->texture.get(), target->format, width, height);
        for (uint32_t x = 0; x < width; x++) {
            if (pixels[row * width + x][0] > 0x8000) {
                return x;
            }
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(FrameInterpolationTest, AnObjectMovingSteadilyIsDrawnAtEachMomentOfA20HzGameOnA60HzDisplay) {
    // Three game frames, the triangle moving right by the same step each
    // time: a steady motion, which blending follows.
    for (uint32_t frame = 0; frame < 3; frame++) {
        runGameFrame(step * float(frame), frame + 1);
    }

    WorkloadQueue& queue = *app->workloadQueue;
    // The render thread stays out while the test matches the game frames
    // and records the frames it would have drawn between the last two.
    std::lock_guard renderLock(queue.renderMutex);
    RenderWorker* worker = queue.ext.workloadGraphicsWorker;
    BufferUploader* uploader = queue.ext.matchingUploader;
    ASSERT_EQ(queue.previousGameFrame().workloadIndices.size(), 1u);
    const uint32_t firstSlot = (queue.previousGameFrame().workloadIndices[0] + 3) & 3;
    GameFrame nothingBefore;
    GameFrame first;
    first.set(queue, &firstSlot, 1);
    first.match(worker, queue, nothingBefore, uploader);
    queue.previousGameFrame().match(worker, queue, first, uploader);
    const GameFrame::MatchResult result =
        queue.currentGameFrame().match(worker, queue, queue.previousGameFrame(), uploader);

    FramePacing pacing;
    const FramePacing::Decision decision = pacing.decide(20, 60, false, false);
    ASSERT_TRUE(decision.interpolating);
    ASSERT_EQ(decision.frameCount, 3u);

    // Row 100 lies inside the triangle; its left edge is the corner column
    // x = -64, which the model matrix moves from one step to two steps
    // right over the three frames.
    constexpr uint32_t row = 100;
    const WorkloadConfiguration configuration;
    for (uint32_t frame = 1; frame <= decision.frameCount; frame++) {
        const FramePacing::Weights weights = pacing.nextWeights(false, 1.0f);
        const float moment = float(frame) / 3.0f;
        EXPECT_NEAR(weights.curWeight, moment, 1e-6f);
        WorkloadQueue::RenderFrameParams params;
        params.configuration = &configuration;
        params.workloadIndex = queue.currentGameFrame().workloadIndices[0];
        params.curWeight = weights.curWeight;
        params.prevWeight = weights.prevWeight;
        params.matchResult = result;
        queue.threadRenderFrame(params);

        const float expected = screenX(-64) + 1.25f * step * (1.0f + moment);
        const std::optional<uint32_t> edge = leftEdge(row);
        ASSERT_TRUE(edge.has_value()) << "frame " << frame;
        EXPECT_NEAR(float(*edge), expected, 1.0f) << "frame " << frame;
    }
}
