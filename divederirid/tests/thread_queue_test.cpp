/*
 * Exercises the priority queues of threads, which are lists linked through the thread records in
 * console RAM and named by the address of their head word. The fixture writes records into a small
 * zeroed block and follows the links to see the resulting order. The run queue goes through the
 * same operations, but its name stands for a head kept elsewhere.
 */
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace divederirid;

// Thread records and one queue head word in a small block of console RAM.
class ThreadQueues : public testing::Test {
protected:
    static constexpr int32_t head = static_cast<int32_t>(0x80000000);
    // Records start at 0x80000100, clear of the head word, and thread(4) at 0x80000500 still fits
    // the 0x1000-byte block.
    static int32_t thread(int n) { return static_cast<int32_t>(0x80000100 + 0x100 * n); }

    int32_t make_thread(int n, int32_t priority) {
        OSThread_t* record = thread_record(ram.data(), thread(n));
        record->priority = priority;
        record->id = n;
        return thread(n);
    }

    std::vector<int32_t> order(int32_t queue) {
        std::vector<int32_t> ids;
        // A link of 0 ends the list, so zeroed RAM already reads as an empty queue.
        for (int32_t t = thread_queue_peek(ram.data(), queue); t != 0; t = thread_record(ram.data(), t)->next) {
            ids.push_back(thread_record(ram.data(), t)->id);
        }
        return ids;
    }

    std::vector<uint8_t> ram = std::vector<uint8_t>(0x1000);
};

TEST_F(ThreadQueues, InsertKeepsDescendingPriorityWithTheNewestFirstAmongEquals) {
    const int priorities[] = {5, 10, 5, 1, 10};
    for (int n = 0; n < 5; ++n) {
        // The order grows as 0; 1 0; 1 2 0; 1 2 0 3; 4 1 2 0 3.
        thread_queue_insert(ram.data(), head, make_thread(n, priorities[n]));
    }
    EXPECT_EQ(order(head), (std::vector<int32_t>{4, 1, 2, 0, 3}));
    EXPECT_EQ(thread_record(ram.data(), thread(3))->queue, head);
}

TEST_F(ThreadQueues, PopRemoveAndPeekKeepTheListLinked) {
    for (int n = 0; n < 3; ++n) {
        thread_queue_insert(ram.data(), head, make_thread(n, 10 - n));
    }
    // Priorities 10, 9 and 8 put thread 1 in the middle, so removing it must link thread 0 to
    // thread 2.
    EXPECT_TRUE(thread_queue_remove(ram.data(), head, thread(1)));
    EXPECT_FALSE(thread_queue_remove(ram.data(), head, thread(1)));
    EXPECT_FALSE(thread_queue_remove(ram.data(), 0, thread(0))) << "queue 0 names no queue";
    EXPECT_EQ(order(head), (std::vector<int32_t>{0, 2}));

    EXPECT_EQ(thread_queue_pop(ram.data(), head), thread(0));
    EXPECT_EQ(thread_record(ram.data(), thread(0))->queue, 0);
    EXPECT_EQ(thread_queue_peek(ram.data(), head), thread(2));
    EXPECT_EQ(thread_queue_pop(ram.data(), head), thread(2));
    EXPECT_TRUE(thread_queue_empty(ram.data(), head));
}

TEST_F(ThreadQueues, TheRunQueueHeadLivesOutsideConsoleRam) {
    schedule_running_thread(ram.data(), make_thread(0, 3));
    EXPECT_EQ(thread_record(ram.data(), thread(0))->state, 1);
    EXPECT_EQ(thread_record(ram.data(), thread(0))->queue, running_queue);
    EXPECT_EQ(thread_queue_peek(ram.data(), running_queue), thread(0));
    EXPECT_EQ(dideve::memory::word(ram.data(), 0x80000000), 0u);
    EXPECT_EQ(thread_queue_pop(ram.data(), running_queue), thread(0));
    EXPECT_TRUE(thread_queue_empty(ram.data(), running_queue));
}

TEST(ThreadRecords, FieldsSitAtTheirConsoleOffsets) {
    std::vector<uint8_t> ram(0x100);
    OSThread_t* record = thread_record(ram.data(), static_cast<int32_t>(0x80000000));
    record->state = 1;
    record->id = 8;
    // On a little-endian host this halfword lies at host offset 0x12, so the record has to place
    // its state there.
    EXPECT_EQ(dideve::memory::half(ram.data(), 0x80000010), 1) << "state is the halfword at console offset 0x10";
    EXPECT_EQ(dideve::memory::word(ram.data(), 0x80000014), 8u);
}

} // namespace
