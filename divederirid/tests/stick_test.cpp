#include <divederirid/input.hpp>

#include <gtest/gtest.h>

namespace {

struct StickCase {
    float x;
    float y;
    int expected_x;
    int expected_y;
};

// The console stick's gate: 82 on an axis, 69 on each axis of a diagonal,
// and the host circle's outside clamped to it.
TEST(StickConversion, FollowsTheOctagonalGate) {
    const StickCase cases[] = {
        {1.0f, 0.0f, 82, 0},   {0.7071f, 0.7071f, 69, 69}, {0.5f, 0.0f, 41, 0},
        {0.0f, -1.0f, 0, -82}, {-1.0f, 0.0f, -82, 0},      {-0.7071f, -0.7071f, -69, -69},
        {2.0f, 0.0f, 82, 0},   {1.0f, 1.0f, 69, 69},       {0.0f, 0.0f, 0, 0},
    };
    for (const StickCase& c : cases) {
        const divederirid::StickPosition stick = divederirid::convert_to_n64_range(c.x, c.y);
        EXPECT_EQ(stick.x, c.expected_x) << c.x << ", " << c.y;
        EXPECT_EQ(stick.y, c.expected_y) << c.x << ", " << c.y;
    }
}

} // namespace
