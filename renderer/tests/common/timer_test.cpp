// Time differences, the profiling ring and the precise sleep.
#include <lantern/common/lantern_thread.hpp>
#include <lantern/common/lantern_timer.hpp>

#include <gtest/gtest.h>

#include <chrono>

using namespace Lantern;

TEST(TimerTest, MicrosecondDifferencesTruncateTowardZero) {
    const Timer::TimePoint a = Timer::current();
    const Timer::TimePoint b = a + std::chrono::nanoseconds(1999);
    EXPECT_EQ(Timer::deltaMicroseconds(a, b), 1);
    // Minus 1999 nanoseconds gives -1, where rounding down would give -2.
    EXPECT_EQ(Timer::deltaMicroseconds(b, a), -1);
}

TEST(TimerTest, ProfilingHistoryIsARing) {
    ProfilingTimer timer(120);
    timer.log(1.0);
    timer.log(2.0);
    timer.log(3.0);
    // The average divides by all 120 slots, not by the three that were written.
    EXPECT_DOUBLE_EQ(timer.average(), 6.0 / 120.0);
    EXPECT_EQ(timer.index(), 3u);
    // With the first three, 117 more entries fill the 120 slots and bring the index back to 0, so
    // the next value replaces the oldest.
    for (int i = 0; i < 117; i++) {
        timer.log(0.0);
    }
    EXPECT_EQ(timer.index(), 0u);
    timer.log(4.0);
    EXPECT_EQ(timer.data()[0], 4.0);

    // A timer that was never started records about nothing.
    ProfilingTimer fresh(4);
    fresh.logAndRestart();
    EXPECT_LT(fresh.data()[0], 1.0);
    EXPECT_EQ(fresh.index(), 1u);

    // Intervals accumulate until logged.
    fresh.start();
    fresh.end();
    fresh.start();
    fresh.end();
    // Two intervals make one entry, in slot 1, as logAndRestart already took slot 0.
    fresh.log();
    EXPECT_GE(fresh.data()[1], 0.0);
    fresh.clear();
    EXPECT_EQ(fresh.index(), 0u);
    EXPECT_EQ(fresh.average(), 0.0);

    // A history without slots records nothing.
    ProfilingTimer empty;
    // With no slots, there is nowhere to write and no size to wrap the index by.
    empty.log(1.0);
    EXPECT_EQ(empty.size(), 0u);
}

TEST(TimerTest, PreciseSleepReachesItsTarget) {
    // A target already past must return without waiting.
    Timer::preciseSleepUntil(Timer::current() - std::chrono::milliseconds(5));
    const Timer::TimePoint target = Timer::current() + std::chrono::milliseconds(2);
    Timer::preciseSleepUntil(target);
    EXPECT_GE(Timer::current(), target);
    // The name is longer than the 15 characters Linux keeps for a thread.
    Thread::setCurrentThreadName("Lantern Test Thread Name");
    Thread::sleepMilliseconds(0);
}
