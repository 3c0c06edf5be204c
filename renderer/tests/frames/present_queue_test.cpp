// The ring between the game's graphics thread and the present thread:
// order, the full ring, present ids, skipping and stopping.
#include <lantern/frames/lantern_present_queue.hpp>
#include <lantern/frames/lantern_shared_queue_resources.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace Lantern;

namespace {

// A queue whose present thread the test plays itself.
std::unique_ptr<PresentQueue> runningQueue() {
    auto queue = std::make_unique<PresentQueue>();
    queue->running = true;
    return queue;
}

} // namespace

TEST(PresentQueue, PresentsArriveInOrderAndPublishTheirIds) {
    auto queue = runningQueue();
    constexpr uint64_t count = 40;
    std::vector<uint64_t> seen;
    std::thread present([&] {
        uint32_t index = 0;
        uint32_t newer = 0;
        while (seen.size() < count && queue->threadTakePresent(index, newer)) {
            EXPECT_LE(newer, 2u);
            seen.push_back(queue->presents[index].presentId);
            queue->notifyPresentId(queue->presents[index]);
            queue->threadAdvanceBarrier();
        }
    });
    for (uint64_t id = 1; id <= count; id++) {
        queue->presents[size_t(queue->writeCursor)].presentId = id;
        queue->advanceToNextPresent();
    }
    queue->waitForPresentId(count);
    present.join();
    std::vector<uint64_t> expected;
    for (uint64_t id = 1; id <= count; id++) {
        expected.push_back(id);
    }
    EXPECT_EQ(seen, expected);
}

// Three presents may wait behind the one being filled; the fourth waits
// for the present thread, and stopping releases every wait.
TEST(PresentQueue, FullRingWaitsUntilTheBarrierMovesOrTheQueueStops) {
    auto queue = runningQueue();
    for (int i = 0; i < 3; i++) {
        queue->advanceToNextPresent();
    }
    EXPECT_EQ(queue->writeCursor, 3);
    uint32_t index = 0;
    uint32_t newer = 0;
    ASSERT_TRUE(queue->threadTakePresent(index, newer));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(newer, 2u);

    std::thread producer([&] { queue->advanceToNextPresent(); });
    queue->threadAdvanceBarrier();
    producer.join();
    EXPECT_EQ(queue->writeCursor, 0);

    std::thread blocked([&] { queue->advanceToNextPresent(); });
    std::thread waiting([&] { queue->waitForPresentId(100); });
    queue->stop();
    blocked.join();
    waiting.join();
    EXPECT_FALSE(queue->threadTakePresent(index, newer));
}

TEST(PresentQueue, RepeatShowsThePreviousPresentAgain) {
    auto queue = runningQueue();
    queue->presents[0].presentId = 7;
    queue->advanceToNextPresent();
    uint32_t index = 9;
    uint32_t newer = 9;
    ASSERT_TRUE(queue->threadTakePresent(index, newer));
    EXPECT_EQ(newer, 0u);
    queue->repeatLastPresent();
    ASSERT_TRUE(queue->threadTakePresent(index, newer));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(queue->previousWriteCursor(), 0u);
}

// A skipped present counts all frames of its interpolation slot as shown,
// so a render thread waiting for them goes on.
TEST(PresentQueue, SkippingMarksTheSlotPresented) {
    SharedQueueResources shared;
    auto queue = runningQueue();
    queue->ext.sharedResources = &shared;
    shared.slotIndex = 1;
    shared.interpolationSlots[1] = {1, 3, 3, false};
    std::thread render([&] {
        std::unique_lock lock(shared.slotMutex);
        shared.slotCondition.wait(lock, [&] { return shared.currentSlot().presented >= 3; });
    });
    queue->skipInterpolation();
    render.join();
    EXPECT_EQ(shared.interpolationSlots[1].presented, 3u);
    EXPECT_EQ(shared.interpolationSlots[0].presented, 0u);
}

// Waiting with a time limit: a queued present is taken even when the limit
// has passed, and without one the wait ends at the limit while the queue
// still runs.
TEST(PresentQueue, AWaitWithALimitEndsWithoutAPresent) {
    auto queue = runningQueue();
    uint32_t index = 0;
    uint32_t newer = 0;
    const auto past = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue->threadTakePresent(index, newer, past));
    EXPECT_FALSE(
        queue->threadTakePresent(index, newer, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
    EXPECT_TRUE(queue->running);
    queue->advanceToNextPresent();
    EXPECT_TRUE(queue->threadTakePresent(index, newer, past));
    EXPECT_EQ(index, 0u);
}

// A game that presents ten times a second or more is never repeated between
// its frames; a repeat follows the last one a display period later, at
// 60 Hz when the display's rate is not known.
TEST(PresentQueue, TheLastPictureIsRepeatedAWhileAfterTheGamesAndThenAtTheDisplaysRate) {
    using std::chrono::nanoseconds;
    struct Case {
        bool repeating;
        uint32_t displayRate;
        nanoseconds wait;
    };
    for (const Case& c : {Case{false, 60, nanoseconds(100'000'000)}, Case{false, 240, nanoseconds(100'000'000)},
                          Case{true, 60, nanoseconds(16'666'666)}, Case{true, 144, nanoseconds(6'944'444)},
                          Case{true, 0, nanoseconds(16'666'666)}, Case{true, 0xFFFFFFFF, nanoseconds(16'666'666)}}) {
        EXPECT_EQ(presentRepeatWait(c.repeating, c.displayRate), c.wait)
            << "repeating " << c.repeating << ", display at " << c.displayRate;
    }
}
