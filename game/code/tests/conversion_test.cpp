// The conversion every game section makes of a float or a double to a word:
// toward zero, and an infinity, a not-a-number or a value the word cannot
// hold gives 0x7FFFFFFF, the result the console's FPU delivers for an invalid
// operation while that exception is masked.
#include <game_code.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    const char* name;
    double value;
    // A single cannot hold 2^31 - 1: it rounds to 2^31 before converting.
    uint32_t from_single;
    uint32_t from_double;
};

constexpr double two_to_31 = 2147483648.0;

TEST(WordConversion, EverySectionTruncatesAndGivesTheInvalidResultAlike) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"not_a_number", nan, 0x7FFFFFFF, 0x7FFFFFFF},
        {"plus_infinity", infinity, 0x7FFFFFFF, 0x7FFFFFFF},
        {"minus_infinity", -infinity, 0x7FFFFFFF, 0x7FFFFFFF},
        {"plus_two_to_31", two_to_31, 0x7FFFFFFF, 0x7FFFFFFF},
        {"minus_two_to_31", -two_to_31, 0x80000000, 0x80000000},
        {"plus_two_to_31_less_one", two_to_31 - 1, 0x7FFFFFFF, 0x7FFFFFFF},
        {"minus_two_to_31_less_one", -(two_to_31 - 1), 0x80000000, 0x80000001},
        {"plus_one_half", 0.5, 0, 0},
        {"minus_one_half", -0.5, 0, 0},
        {"minus_two_to_31_and_a_half", -two_to_31 - 0.5, 0x80000000, 0x80000000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(static_cast<uint32_t>(game_code::truncate_to_word(static_cast<float>(test.value))), test.from_single);
        EXPECT_EQ(static_cast<uint32_t>(game_code::truncate_to_word(test.value)), test.from_double);
    }
}

} // namespace
