#include <spirv_opnames/spirv_opnames.hpp>

#include <gtest/gtest.h>

namespace {

TEST(OpcodeNames, NamesComeFromTheGrammarWithUnknownForAnythingElse) {
    EXPECT_STREQ(spirv_opnames::SpvOpToString(0), "OpNop");
    EXPECT_STREQ(spirv_opnames::SpvOpToString(128), "OpIAdd");
    EXPECT_STREQ(spirv_opnames::SpvOpToString(400), "OpCopyLogical");
    // Opcodes with a vendor alias keep the name listed first in the grammar.
    EXPECT_STREQ(spirv_opnames::SpvOpToString(5632), "OpDecorateString");
    EXPECT_STREQ(spirv_opnames::SpvOpToString(9), "Unknown");
    EXPECT_STREQ(spirv_opnames::SpvOpToString(0xFFFF), "Unknown");
}

} // namespace
