#include "spirv_test_support.hpp"

#include <gtest/gtest.h>

#include <spirv/unified1/spirv.h>

#include <string>
#include <thread>

namespace {

using spvspec_test::constants;
using spvspec_test::disassemble;
using spvspec_test::readFixture;
using spvspec_test::specialise;
using spvspec_test::validate;

// Instructions of the module with the opcode and at least minimumWords words.
size_t countOf(const std::vector<uint32_t>& words, SpvOp opcode, uint32_t minimumWords = 1) {
    size_t count = 0;
    for (size_t index = 5; index < words.size(); index += words[index] >> 16) {
        count += (words[index] & 0xFFFF) == uint32_t(opcode) && (words[index] >> 16) >= minimumWords;
    }
    return count;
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
         {constants({}), constants({{0, 0}, {3, 0x40800000}}), constants({{0, 1}, {2, 3}}), constants({{0, 2}, {1, 0}}),
          constants({{0, 2}, {1, 1}}), constants({{0, 2}, {1, 7}, {2, 0}}), constants({{0, 9}})}},
        {"fullscreen.vert.spv", {constants({{4, 0}}), constants({{4, 1}}), constants({{4, 2}}), constants({{4, 3}})}},
        {"nested_branches.spv",
         {constants({}), constants({{0, 1}, {1, 0}}), constants({{0, 1}, {1, 2}, {3, 0x3F000000}}), constants({{0, 2}}),
          constants({{0, uint32_t(-4)}}), constants({{0, 5}})}},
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
        {constants({{0, 0}}), 1},         {constants({{0, 1}}), 1}, {constants({{0, 2}, {1, 1}}), 1},
        {constants({{0, 2}, {1, 5}}), 1}, {constants({{0, 4}}), 0},
    };
    const size_t functions = countOf(input, SpvOpFunction);
    for (const Case& test : cases) {
        const std::vector<uint32_t> output = specialise(input, test.values).words;
        EXPECT_EQ(countOf(output, SpvOpFunctionCall), test.calls) << disassemble(output);
        EXPECT_EQ(countOf(output, SpvOpFunction), functions);
        // A folded switch has a selector and a default only.
        EXPECT_EQ(countOf(output, SpvOpSwitch, 4), 0u) << disassemble(output);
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
        EXPECT_EQ(countOf(result.words, SpvOpFunction), 5u) << text;
        EXPECT_EQ(countOf(result.words, SpvOpFunctionParameter), 4u) << text;
        EXPECT_EQ(countOf(result.words, SpvOpFunctionCall), mode == 1 ? 3u : 2u) << text;
        EXPECT_EQ(countOf(result.words, SpvOpStore), 2u) << text;
    }
}

TEST(Fixtures, NestedConditionsFoldAway) {
    const std::vector<uint32_t> input = readFixture("nested_branches.spv");
    for (uint32_t mode : {1u, 2u, 3u, uint32_t(-1)}) {
        const std::vector<uint32_t> output = specialise(input, constants({{0, mode}, {1, 3}})).words;
        EXPECT_EQ(countOf(output, SpvOpBranchConditional), 0u) << disassemble(output);
        // Every phi is left with a single incoming pair.
        EXPECT_EQ(countOf(output, SpvOpPhi, 7), 0u) << disassemble(output);
    }
}

// Threads share one parsed shader and keep their scratch to themselves: every
// concurrent run writes what a run alone writes.
TEST(Fixtures, ConcurrentRunsOnOneShaderMatchRunsAlone) {
    const std::vector<uint32_t> input = readFixture("large.frag.spv");
    spvspec::Shader shader;
    ASSERT_TRUE(shader.parse(input.data(), input.size() * 4));
    auto specialiseWith = [&](uint32_t seed, std::vector<uint8_t>& output) {
        std::vector<spvspec::SpecConstant> values;
        for (uint32_t id = 0; id < 6; id++) {
            values.push_back({id, {(seed + id) % 9}});
        }
        spvspec::Options options;
        options.removeDeadCode = true;
        return spvspec::Optimizer::run(shader, values.data(), uint32_t(values.size()), output, options);
    };

    constexpr uint32_t threadCount = 4;
    constexpr uint32_t runsPerThread = 40;
    std::vector<std::vector<uint8_t>> alone(9);
    for (uint32_t seed = 0; seed < alone.size(); seed++) {
        ASSERT_TRUE(specialiseWith(seed, alone[seed]));
    }
    std::vector<uint32_t> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (uint32_t thread = 0; thread < threadCount; thread++) {
        threads.emplace_back([&, thread] {
            std::vector<uint8_t> output;
            for (uint32_t run = 0; run < runsPerThread; run++) {
                const uint32_t seed = (thread * 5 + run) % 9;
                mismatches[thread] += !specialiseWith(seed, output) || output != alone[seed];
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (uint32_t thread = 0; thread < threadCount; thread++) {
        EXPECT_EQ(mismatches[thread], 0u) << "thread " << thread;
    }
}

} // namespace
