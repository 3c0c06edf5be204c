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
#include <lantern/frames/lantern_draw_buffer_slots.hpp>
#include <lantern/render/lantern_render_target.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

    // Matches the last two game frames, the first of them against nothing
    // before it, as the render thread would with a target rate set.
    GameFrame::MatchResult matchLastTwo(GameFrame& before) {
        WorkloadQueue& queue = *app->workloadQueue;
        RenderWorker* worker = queue.ext.workloadGraphicsWorker;
        BufferUploader* uploader = queue.ext.matchingUploader;
        before.match(worker, queue, GameFrame(), uploader);
        queue.previousGameFrame().match(worker, queue, before, uploader);
        return queue.currentGameFrame().match(worker, queue, queue.previousGameFrame(), uploader);
    }

    // The first count elements of one of the workload's draw buffers as the
    // GPU holds them.
    template <typename T>
    std::vector<T> readDrawBuffer(Workload& workload, uint32_t slot, size_t count) {
        gpu::RenderBuffer* source = workload.drawBuffers[slot].deviceBuffer.get();
        EXPECT_NE(source, nullptr);
        if (source == nullptr) {
            return {};
        }
        RenderWorker worker(app->device.get(), "Readback", gpu::RenderCommandListType::DIRECT);
        gpu::RenderBufferDesc desc;
        desc.size = count * sizeof(T);
        desc.heapType = gpu::RenderHeapType::READBACK;
        auto readback = app->device->createBuffer(desc);
        {
            RenderWorkerExecution execution(&worker);
            const gpu::RenderBufferBarrier toCopy = {source, gpu::RenderBufferAccess::READ};
            worker.commandList->barriers(gpu::RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
            worker.commandList->copyBufferRegion({readback.get(), 0}, {source, 0}, desc.size);
        }
        std::vector<T> values(count);
        std::memcpy(values.data(), readback->map(), desc.size);
        readback->unmap();
        return values;
    }

    // The first column of the colour image's row that the triangle covers:
    // its shade there is more than half red, where the fill has none.
    std::optional<uint32_t> leftEdge(uint32_t row) {
        SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        RenderTarget* target =
            shared.renderTargetManager.get(RenderTargetKey(colorAddress, width, 2, Framebuffer::Type::Color));
        const std::vector<lantern_test::Pixel> pixels =
            readTexture(target->texture.get(), target->format, width, height);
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
    ASSERT_EQ(queue.previousGameFrame().workloadIndices.size(), 1u);
    const uint32_t firstSlot = (queue.previousGameFrame().workloadIndices[0] + 3) & 3;
    GameFrame first;
    first.set(queue, &firstSlot, 1);
    const GameFrame::MatchResult result = matchLastTwo(first);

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

TEST_F(FrameInterpolationTest, ScrollingTilesAndTurningLookAtsAreBlendedWhenMatchingFoundThemMoving) {
    runGameFrame(0.0f, 1);
    runGameFrame(0.0f, 2);

    WorkloadQueue& queue = *app->workloadQueue;
    std::lock_guard renderLock(queue.renderMutex);
    GameFrame first;
    GameFrame::MatchResult result = matchLastTwo(first);
    const uint32_t slot = queue.currentGameFrame().workloadIndices[0];
    Workload& workload = queue.workloads[slot];
    GameFrameMap::WorkloadMap& map = queue.currentGameFrame().workloadMaps[slot];
    ASSERT_TRUE(map.valid);

    // What matching would have found: a tile scrolling by 4 along s and t
    // per game frame, now at (8, 8, 72, 72), and a look-at whose X
    // direction turned from (0, 0, 1) to (1, 0, 0).
    interop::RDPTile tile = {};
    tile.uls = 8.0f;
    tile.ult = 8.0f;
    tile.lrs = 72.0f;
    tile.lrt = 72.0f;
    workload.drawData.rdpTiles = {tile};
    GameFrameMap::TileMap scroll;
    scroll.matched = true;
    for (int c = 0; c < 4; c++) {
        scroll.scrollDelta[c] = 4.0f;
        scroll.interpolationStart[c] = (&tile.uls)[c] - 4.0f;
    }
    map.tiles = {scroll};
    interop::RSPLookAt lookAt = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    workload.drawData.rspLookAts = {lookAt};
    GameFrameMap::LookAtMap turn;
    turn.matched = true;
    turn.deltaX = {1.0f, 0.0f, -1.0f};
    turn.deltaY = {0.0f, 0.0f, 0.0f};
    map.lookAts = {turn};
    result.tilesMoved = true;
    result.lookAtsMatched = true;

    const WorkloadConfiguration configuration;
    WorkloadQueue::RenderFrameParams params;
    params.configuration = &configuration;
    params.workloadIndex = slot;
    params.prevWeight = 0.0f;
    params.curWeight = 1.0f / 3.0f;
    params.matchResult = result;
    queue.threadRenderFrame(params);

    // A third of the way from where the tile stood a game frame ago; the
    // look-at moved back by the two thirds of its turn still to come.
    const std::vector<interop::RDPTile> tiles = readDrawBuffer<interop::RDPTile>(workload, DrawBufferSlot::RDPTiles, 1);
    ASSERT_EQ(tiles.size(), 1u);
    const float blended[4] = {4.0f + 4.0f / 3.0f, 4.0f + 4.0f / 3.0f, 68.0f + 4.0f / 3.0f, 68.0f + 4.0f / 3.0f};
    for (int c = 0; c < 4; c++) {
        EXPECT_NEAR((&tiles[0].uls)[c], blended[c], 1e-4f) << "coordinate " << c;
    }
    const std::vector<interop::RSPLookAt> lookAts =
        readDrawBuffer<interop::RSPLookAt>(workload, DrawBufferSlot::RSPLookAts, 1);
    ASSERT_EQ(lookAts.size(), 1u);
    EXPECT_NEAR(float(lookAts[0].x.x), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(float(lookAts[0].x.y), 0.0f, 1e-5f);
    EXPECT_NEAR(float(lookAts[0].x.z), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(float(lookAts[0].y.y), 1.0f, 1e-5f);
}
