// The ring between the game's graphics thread and the render thread: order,
// the full ring, repeats, workload ids and stopping.
#include <lantern/frames/lantern_workload_queue.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace Lantern;

TEST(WorkloadQueue, WorkloadsArriveInOrderThroughAFullRing) {
    auto queue = std::make_unique<WorkloadQueue>();
    constexpr uint64_t count = 40;
    std::vector<uint64_t> seen;
    std::thread render([&] {
        uint32_t index = 0;
        while (seen.size() < count && queue->threadTakeWorkload(index)) {
            seen.push_back(queue->workloads[index].submissionFrame);
            queue->threadAdvanceWorkloadId(queue->workloads[index].submissionFrame);
            queue->threadAdvanceBarrier();
        }
    });
    for (uint64_t frame = 1; frame <= count; frame++) {
        // The producer never writes the slot the render thread may still read.
        {
            std::lock_guard lock(queue->cursorMutex);
            ASSERT_NE(queue->writeCursor, queue->barrierCursor);
        }
        queue->workloads[size_t(queue->writeCursor)].begin(frame);
        queue->advanceToNextWorkload();
    }
    queue->waitForWorkloadId(count);
    render.join();
    std::vector<uint64_t> expected;
    for (uint64_t frame = 1; frame <= count; frame++) {
        expected.push_back(frame);
    }
    EXPECT_EQ(seen, expected);
}

TEST(WorkloadQueue, FullRingWaitsUntilTheBarrierMovesOrTheQueueStops) {
    auto queue = std::make_unique<WorkloadQueue>();
    queue->advanceToNextWorkload();
    queue->advanceToNextWorkload();
    EXPECT_EQ(queue->writeCursor, 2);

    // The next slot is the barrier: the producer waits for the render thread.
    std::thread producer([&] { queue->advanceToNextWorkload(); });
    queue->threadAdvanceBarrier();
    producer.join();
    EXPECT_EQ(queue->writeCursor, 3);

    std::thread blocked([&] { queue->advanceToNextWorkload(); });
    queue->stop();
    blocked.join();

    // Once stopped, no wait holds: the render thread takes nothing more.
    uint32_t index = 0;
    EXPECT_FALSE(queue->threadTakeWorkload(index));
    queue->waitForWorkloadId(100);
}

TEST(WorkloadQueue, StopReleasesAWaitingRenderThread) {
    auto queue = std::make_unique<WorkloadQueue>();
    std::atomic<bool> taken{true};
    std::thread render([&] {
        uint32_t index = 0;
        taken = queue->threadTakeWorkload(index);
    });
    queue->stop();
    render.join();
    EXPECT_FALSE(taken);
}

TEST(WorkloadQueue, RepeatAndGameFrames) {
    auto queue = std::make_unique<WorkloadQueue>();
    queue->advanceToNextWorkload();
    uint32_t index = 9;
    ASSERT_TRUE(queue->threadTakeWorkload(index));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(queue->previousWriteCursor(), 0u);

    queue->threadSetGameFrame(0);
    EXPECT_EQ(queue->curFrameIndex, 1u);
    EXPECT_EQ(queue->currentGameFrame().workloadIndices, std::vector<uint32_t>{0});

    // The paused game repeats workload 0: the game frames stay.
    queue->workloads[0].paused = true;
    queue->repeatLastWorkload();
    ASSERT_TRUE(queue->threadTakeWorkload(index));
    EXPECT_EQ(index, 0u);
    queue->threadSetGameFrame(index);
    EXPECT_EQ(queue->curFrameIndex, 1u);
    EXPECT_EQ(queue->prevFrameIndex, 0u);

    // A paused repeat of another workload than the one shown swaps them.
    queue->workloads[1].paused = true;
    queue->threadSetGameFrame(1);
    EXPECT_EQ(queue->curFrameIndex, 0u);
    EXPECT_EQ(queue->previousGameFrame().workloadIndices, std::vector<uint32_t>{0});
}
