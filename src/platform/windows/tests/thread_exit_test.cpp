// An ending thread destroys its thread_local objects while their storage is
// still there. A destructor that reads another thread_local of its thread
// sees the value the thread left in it; storage freed too early would be
// handed out again, zeroed.
#include <quarn/platform.hpp>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

thread_local int left_by_thread = 0;

struct SeesItsThread {
    int* seen = nullptr;
    std::vector<int> owned = std::vector<int>(64, 7);
    ~SeesItsThread() {
        if (seen != nullptr)
            *seen = left_by_thread + owned.at(63);
    }
};

thread_local SeesItsThread watcher;

TEST(WindowsThreadExit, ThreadLocalsAreDestroyedBeforeTheirStorageIsFreed) {
    // The program's start-up, which sets the order.
    quarn::early_init();
    std::vector<int> seen(4, 0);
    for (int& slot : seen) {
        std::thread([&slot] {
            left_by_thread = 35;
            watcher.seen = &slot;
        }).join();
    }
    for (const int value : seen)
        EXPECT_EQ(value, 42);
}

} // namespace
