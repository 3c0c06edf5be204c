#include <dideve/utf8_text.hpp>

#include <gtest/gtest.h>

namespace {

const std::string replacement = "\xEF\xBF\xBD";

// Each malformed sequence becomes one U+FFFD: a lead byte and the valid
// continuation bytes that follow it, or a single byte that cannot start one.
TEST(Utf8Text, MalformedSequencesAreReplaced) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
         "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {"a\x80z", "a" + replacement + "z"},
        {"\xC0\x80", replacement + replacement},
        {"\xE0\x80\x80", replacement + replacement + replacement},
        {"\xED\xA0\x80", replacement + replacement + replacement},
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"\xF5!", replacement + "!"},
        {"\xE2\x82", replacement},
        {"\xE2\x82z", replacement + "z"},
        {"\xF0\x9F\x98", replacement},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(dideve::with_valid_utf8(text), expected) << testing::PrintToString(text);
    }
}

} // namespace
