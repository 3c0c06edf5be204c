/*
 * Checks the conversions between host durations and console ticks, 46,875,000 to the second, along
 * with the OS time, the count and the shims that pass them in registers. The clock runs on between
 * calls, so times just set are compared with bounds, not exact values.
 */
#include <divederirid/console_time.hpp>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using divederirid::duration_to_ticks;
using divederirid::ticks_to_duration;

TEST(ConsoleTime, ConversionsTruncateToWholeMicrosecondsAndTicks) {
    struct Case {
        nanoseconds duration;
        uint64_t ticks;
    };
    const Case cases[] = {
        {seconds(1), 46'875'000},
        {milliseconds(1), 46'875},
        {nanoseconds(1'999), 46}, // cut to 1 us first
        {nanoseconds(999), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(duration_to_ticks(c.duration), c.ticks) << c.duration.count() << " ns";
    }
    EXPECT_EQ(ticks_to_duration(46'875), microseconds(1000));
    // 46 ticks last about 0.98 us, so a microsecond converted to ticks and back comes out as zero.
    EXPECT_EQ(ticks_to_duration(46), microseconds(0));
    EXPECT_EQ(divederirid::ticks_to_time_point(46'875'000), divederirid::get_start() + seconds(1));
    // The count register wraps after 2^32 ticks, 91.625 seconds.
    EXPECT_EQ(duration_to_ticks(milliseconds(91'625)) >> 32, 0u);
    // 91,625 ms is 4,294,921,875 ticks, just under 2^32 = 4,294,967,296; one more millisecond adds
    // 46,875 and passes it.
    EXPECT_EQ(duration_to_ticks(milliseconds(91'626)) >> 32, 1u);
}

TEST(ConsoleTime, SettingTheOsTimeRestartsItWhileTheCountRunsOn) {
    const uint32_t count_before = osGetCount();
    osSetTime(0);
    // Generous: only a machine stalled for seconds would exceed it.
    EXPECT_LT(osGetTime(), 5 * 46'875'000ull);
    EXPECT_GE(osGetCount(), count_before) << "the count is not reset";
    osSetTime(0x123456789ull);
    EXPECT_GE(osGetTime(), 0x123456789ull);
}

TEST(ConsoleTime, ShimsSplitAndJoinSixtyFourBitTimes) {
    dideve_context ctx{};
    ctx.r4 = 0x1;
    // The lower word has its top bit set, so r5 arrives with its upper half all ones. Those must
    // not leak into the joined time, 0x180000000, or r2 would not read back as 1.
    ctx.r5 = dideve::sign_extend(0x80000000u);
    osSetTime_dideve(nullptr, &ctx);
    osGetTime_dideve(nullptr, &ctx);
    EXPECT_EQ(ctx.r2, 1u) << "the upper word";
    EXPECT_EQ(ctx.r3 >> 32, 0xFFFFFFFFu) << "the lower word is sign-extended";

    osGetCount_dideve(nullptr, &ctx);
    EXPECT_EQ(ctx.r2 >> 32, 0u) << "the count is zero-extended";
    osSetCount_dideve(nullptr, &ctx);
}

TEST(ConsoleTime, SleepingZeroMillisecondsReturnsAtOnce) {
    const auto before = steady_clock::now();
    divederirid::sleep_milliseconds(0);
    // The moment has already passed, so this must return without waiting.
    divederirid::sleep_until(before);
    EXPECT_EQ(divederirid::get_speed_multiplier(), 1u);
}

} // namespace
