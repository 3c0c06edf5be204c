#include "spirv_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

using spvspec_test::constants;
using spvspec_test::disassemble;
using spvspec_test::readFixture;
using spvspec_test::specialise;
using spvspec_test::validate;

size_t countOf(const std::string& text, const std::string& pattern) {
    const std::regex expression(pattern);
    return size_t(std::distance(std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()));
}

struct Fixture {
    const char* file;
    std::vector<std::vector<spvspec::SpecConstant>> constantSets;
};

// Every fixture, specialised over the values that take each of its paths,
// with and without dead-code removal, must stay a valid Vulkan module.
TEST(Fixtures, EverySpecialisedModuleValidates) {
    const Fixture fixtures[] = {
        {"material.frag.spv",
         {constants({}), constants({{0, 0}, {3, 0x40800000}}), constants({{0, 1}, {2, 3}}),
          constants({{0, 2}, {1, 0}}), constants({{0, 2}, {1, 1}}), constants({{0, 2}, {1, 7}, {2, 0}}),
          constants({{0, 9}})}},
        {"fullscreen.vert.spv", {constants({{4, 0}}), constants({{4, 1}}), constants({{4, 2}}), constants({{4, 3}})}},
        {"nested_branches.spv",
         {constants({}), constants({{0, 1}, {1, 0}}), constants({{0, 1}, {1, 2}, {3, 0x3F000000}}),
          constants({{0, 2}}), constants({{0, uint32_t(-4)}}), constants({{0, 5}})}},
        {"loop_phi.spv",
         {constants({}), constants({{0, 0}}), constants({{0, 4}, {1, 1}}), constants({{0, uint32_t(-1)}, {1, 1}})}},
        {"unused_functions.spv", {constants({{0, 0}}), constants({{0, 1}}), constants({{0, 2}}), constants({{0, 3}})}},
        {"large.frag.spv",
         {constants({}), constants({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}),
          constants({{0, 7}, {1, 8}, {2, 0}, {3, 1}, {4, 2}, {5, 3}})}},
    };
    for (const Fixture& fixture : fixtures) {
        const std::vector<uint32_t> input = readFixture(fixture.file);
        ASSERT_EQ(validate(input), "") << fixture.file;
        for (const auto& values : fixture.constantSets) {
            for (bool removeDeadCode : {false, true}) {
                const spvspec_test::Specialised result = specialise(input, values, removeDeadCode);
                ASSERT_TRUE(result.succeeded) << fixture.file << ": " << result.errors;
                EXPECT_EQ(validate(result.words), "") << fixture.file << " dead code " << removeDeadCode << "\n"
                                                       << disassemble(result.words);
                EXPECT_LE(result.words.size(), input.size());
            }
        }
    }
}

// Each helper of the material shader is called from one case only; a folded
// switch keeps exactly the call of its case and every function definition.
TEST(Fixtures, FoldedSwitchesKeepOnlyTheTakenCase) {
    const std::vector<uint32_t> input = readFixture("material.frag.spv");
    struct Case {
        std::vector<spvspec::SpecConstant> values;
        size_t calls;
    };
    const Case cases[] = {
        {constants({{0, 0}}), 1},
        {constants({{0, 1}}), 1},
        {constants({{0, 2}, {1, 1}}), 1},
        {constants({{0, 2}, {1, 5}}), 1},
        {constants({{0, 4}}), 0},
    };
    const size_t functions = countOf(disassemble(input), "OpFunction ");
    for (const Case& test : cases) {
        const std::string text = disassemble(specialise(input, test.values).words);
        EXPECT_EQ(countOf(text, "OpFunctionCall"), test.calls) << text;
        EXPECT_EQ(countOf(text, "OpFunction "), functions);
        EXPECT_EQ(countOf(text, "OpSwitch"), countOf(text, "OpSwitch %\\w+ %\\w+\\n"));
    }
}

// The faults a use count alone would make: a function header removed without
// its body once its only call folds away, a writing call removed because its
// result feeds only a dead case, a parameter used only in dead code, and the
// switch's replacement selector released with the case that used it.
TEST(Fixtures, FunctionsCallsAndTheSwitchSelectorOutliveTheirLastUse) {
    const std::vector<uint32_t> input = readFixture("unused_functions.spv");
    for (uint32_t mode : {0u, 1u, 2u, 3u}) {
        const spvspec_test::Specialised result = specialise(input, constants({{0, mode}}));
        ASSERT_TRUE(result.succeeded) << result.errors;
        const std::string text = disassemble(result.words);
        EXPECT_EQ(validate(result.words), "") << text;
        EXPECT_EQ(countOf(text, "OpFunction "), 5u) << text;
        EXPECT_EQ(countOf(text, "OpFunctionParameter"), 4u) << text;
        EXPECT_EQ(countOf(text, "OpFunctionCall"), mode == 1 ? 3u : 2u) << text;
        EXPECT_EQ(countOf(text, "OpStore"), 2u) << text;
    }
}

TEST(Fixtures, NestedConditionsFoldAway) {
    const std::vector<uint32_t> input = readFixture("nested_branches.spv");
    for (uint32_t mode : {1u, 2u, 3u, uint32_t(-1)}) {
        const std::string text = disassemble(specialise(input, constants({{0, mode}, {1, 3}})).words);
        EXPECT_EQ(countOf(text, "OpBranchConditional"), 0u) << text;
        EXPECT_EQ(countOf(text, "OpPhi %\\w+ %\\w+ %\\w+ %"), 0u) << text;
    }
}

}  // namespace
