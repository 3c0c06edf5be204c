// A profiling timer's recent measurements, as the developer panel plots
// them: the last ones it holds, oldest first, the slots not yet written
// standing first as zero.
#include <lantern/common/lantern_timer.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace lantern_test {
namespace {

TEST(TimerHistory, RecentMeasurementsRunOldestFirst) {
    struct Case {
        uint32_t slots;
        std::vector<double> logged;
        std::vector<double> recent;
    };
    const Case cases[] = {
        {4, {1, 2}, {0, 0, 1, 2}},
        {4, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {4, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6}},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {6, 7, 8, 9}},
        {0, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        Lantern::ProfilingTimer timer(c.slots);
        for (double value : c.logged) {
            timer.log(value);
        }
        EXPECT_EQ(timer.recent(), c.recent) << c.logged.size() << " logged in " << c.slots << " slots";
    }
}

} // namespace
} // namespace lantern_test
