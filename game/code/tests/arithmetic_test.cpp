// The signed word arithmetic every game section makes as the console does:
// sums, differences and products wrap, and quotients truncate toward zero,
// -2^31 over -1 wrapping to -2^31 where the host would trap.
#include <game_code.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t least = std::numeric_limits<int32_t>::min();
constexpr int32_t most = std::numeric_limits<int32_t>::max();

TEST(WordArithmetic, WrapsAsTheConsolesInstructionsDo) {
    using namespace game_code;
    EXPECT_EQ(wrapping_add(most, 1), least);
    EXPECT_EQ(wrapping_add(-5, 3), -2);
    EXPECT_EQ(wrapping_subtract(least, 1), most);
    EXPECT_EQ(wrapping_subtract(0, least), least);
    EXPECT_EQ(wrapping_multiply(0x40000000, 4), 0);
    EXPECT_EQ(wrapping_multiply(0x10001, 0x10001), 0x20001);
    EXPECT_EQ(wrapping_multiply(-7, 6), -42);
    EXPECT_EQ(wrapping_divide(least, -1), least);
    EXPECT_EQ(wrapping_divide(-7, 2), -3) << "toward zero";
    EXPECT_EQ(wrapping_divide(7, -2), -3);
    EXPECT_EQ(wrapping_divide(12, -1), -12);
}

} // namespace
