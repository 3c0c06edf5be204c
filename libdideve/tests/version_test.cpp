/*
 * Checks version parsing: accepted strings are compared field by field, and rejected ones must
 * return false without touching the caller's value.
 */
#include <dideve/version.hpp>

#include <gtest/gtest.h>

TEST(Version, ParsesNumbersAndSuffix) {
    const struct {
        const char* text;
        dideve::Version expected;
    } cases[] = {
        {"1.2.3", {1, 2, 3, ""}},
        {"1.2.3+x", {1, 2, 3, "+x"}},
        {"1.0.5-beta", {1, 0, 5, "-beta"}},
        {"65535.0.65535", {65535, 0, 65535, ""}},
    };
    for (const auto& test : cases) {
        dideve::Version version;
        ASSERT_TRUE(dideve::Version::from_string(test.text, version)) << test.text;
        EXPECT_EQ(version.major, test.expected.major) << test.text;
        EXPECT_EQ(version.minor, test.expected.minor) << test.text;
        EXPECT_EQ(version.patch, test.expected.patch) << test.text;
        EXPECT_EQ(version.suffix, test.expected.suffix) << test.text;
    }
}

TEST(Version, RejectsMalformedTextAndLeavesTheOutputAlone) {
    // 70000 is past 65535, the largest number accepted above; 1.2.3x has a suffix without a
    // leading + or -.
    for (const char* text : {"1.2", "1..3", "1.2.3x", "1.2.70000", "-1.2.3", "", "1.2.", "a.2.3", "1.+2.3", "1.2.-3",
                             "1.2.3.4x", "70000.1.1"}) {
        // 1.2.70000 goes wrong only at its third number, so a parser that stored as it went would
        // leave major at 1, not 9.
        dideve::Version version{9, 8, 7, "-kept"};
        EXPECT_FALSE(dideve::Version::from_string(text, version)) << text;
        EXPECT_EQ(version.major, 9u) << text;
        EXPECT_EQ(version.suffix, "-kept") << text;
    }
}
