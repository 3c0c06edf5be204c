/*
 * Tests what the parser accepts, what it records and which message it prints when it refuses a
 * module. One small module is assembled from text, and the failure cases either change words in a
 * copy of the binary or append more assembly before it is built. The parseWords helpers run the
 * parser with stderr captured, so a case can compare the whole message and not just the outcome.
 * Tests that look at the tables, such as the specialisations and the switch replacement id, call
 * the parser on a Shader of their own.
 */
#include "spirv_test_support.hpp"

#include <spvspec/shader.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

using spvspec_test::assemble;

// A compute module with one specialisation constant; the tests below damage
// it one place at a time.
constexpr const char* baseModule = R"(
               OpCapability Shader
               OpMemoryModel Logical GLSL450
               OpEntryPoint GLCompute %1 "main"
               OpExecutionMode %1 LocalSize 1 1 1
               OpDecorate %5 SpecId 0
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %5 = OpSpecConstant %4 7
          %1 = OpFunction %2 None %3
          %6 = OpLabel
               OpReturn
               OpFunctionEnd
)";

struct ParseResult {
    bool parsed = false;
    std::string errors;
};

// The byte size is separate from the vector so that a case can claim a shorter module than the
// words it holds. GoogleTest allows one stderr capture at a time, so the capture must be ended
// before returning, whether or not parsing succeeded.
ParseResult parseWords(const std::vector<uint32_t>& words, size_t byteSize) {
    testing::internal::CaptureStderr();
    spvspec::Shader shader;
    ParseResult result;
    result.parsed = shader.parse(words.data(), byteSize);
    result.errors = testing::internal::GetCapturedStderr();
    return result;
}

ParseResult parseWords(const std::vector<uint32_t>& words) { return parseWords(words, words.size() * 4); }

// Word index of the first instruction with the opcode.
size_t findInstruction(const std::vector<uint32_t>& words, uint32_t opcode) {
    // Instructions start after the five header words. Each first word holds the word count in its
    // upper half and the opcode in its lower half. A word count of 0 would keep this loop in place
    // forever, so look an instruction up before damaging its first word.
    for (size_t index = 5; index < words.size(); index += words[index] >> 16) {
        if ((words[index] & 0xFFFF) == opcode) {
            return index;
        }
    }
    // ADD_FAILURE does not stop the test. The caller goes on with index 0, the magic number, but
    // the test is already marked as failed.
    ADD_FAILURE() << "no opcode " << opcode;
    return 0;
}

TEST(ShaderParse, AcceptsAWellFormedModule) {
    const std::vector<uint32_t> words = assemble(baseModule);
    spvspec::Shader shader;
    ASSERT_TRUE(shader.parse(words.data(), words.size() * 4));
    EXPECT_EQ(shader.instructions.size(), 13u);
    EXPECT_EQ(shader.instructionOrder.size(), 13u);
    const spvspec::Specialization* specialization = shader.findSpecialization(0);
    ASSERT_NE(specialization, nullptr);
    // The specialisation entry holds positions in the instruction table, and each instruction
    // there knows its own word position. Opcode 50 is OpSpecConstant and 71 is OpDecorate, so the
    // two checks tie SpecId 0 to both instructions.
    EXPECT_EQ(shader.instructions[specialization->constantInstructionIndex].wordIndex, findInstruction(words, 50));
    EXPECT_EQ(shader.instructions[specialization->decorationInstructionIndex].wordIndex, findInstruction(words, 71));
    EXPECT_EQ(shader.findSpecialization(1), nullptr);
    EXPECT_EQ(shader.switchReplacementId, spvspec::None);

    // Clearing must leave the object fit for another parse, with nothing left over from the first
    // module.
    shader.clear();
    EXPECT_TRUE(shader.instructions.empty());
    EXPECT_EQ(shader.words, nullptr);
    EXPECT_TRUE(shader.parse(words.data(), words.size() * 4));
}

TEST(ShaderParse, HeaderChecks) {
    const std::vector<uint32_t> good = assemble(baseModule);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint32_t>&, size_t&)> damage;
        bool parsed;
        std::string message;
    };
    // Sixteen bytes are four words, one short of the header. The bad magic is the right one with
    // its bytes reversed, so a module in the other byte order is refused and not converted.
    // Versions 0x10600 and 0x10601 stand on either side of the limit.
    const Case cases[] = {
        {"sixteen bytes", [](auto&, size_t& size) { size = 16; }, false, "Not enough words in SPIR-V.\n"},
        {"bad magic", [](auto& w, size_t&) { w[0] = 0x03022307; }, false, "Invalid SPIR-V Magic Number on header.\n"},
        {"version 1.6", [](auto& w, size_t&) { w[1] = 0x10600; }, true, ""},
        {"version above 1.6", [](auto& w, size_t&) { w[1] = 0x10601; }, false,
         "SPIR-V Version is too new for the library. Max version for the library is 0x10600.\n"},
        {"id bound beyond the SPIR-V limit", [](auto& w, size_t&) { w[3] = 0xFFFFFFFF; }, false,
         "SPIR-V Parsing error. Id bound 4294967295 is above the limit 0x3FFFFF.\n"},
    };
    for (const Case& test : cases) {
        // Each case damages a fresh copy, so the changes don't add up from one case to the next.
        std::vector<uint32_t> words = good;
        size_t size = words.size() * 4;
        test.damage(words, size);
        const ParseResult result = parseWords(words, size);
        EXPECT_EQ(result.parsed, test.parsed) << test.name;
        EXPECT_EQ(result.errors, test.message) << test.name;
    }
}

TEST(ShaderParse, DamagedInstructionsFailWithoutReadingPastTheModule) {
    const std::vector<uint32_t> good = assemble(baseModule);
    // Valid ids are below the bound, which makes the bound itself the smallest id that must be
    // refused.
    const uint32_t bound = good[3];
    struct Case {
        const char* name;
        std::function<void(std::vector<uint32_t>&)> damage;
        std::string message;
    };
    // The two large ids, 0x100000 and 0x200000, are under the parser's overall limit of 0x3FFFFF,
    // so it is the module's own bound that catches them. The last instruction claims nine words
    // where only one is left.
    const Case cases[] = {
        {"word count 0", [](auto& w) { w[findInstruction(w, 253)] = 253; },
         "SPIR-V Parsing error. OpReturn at word 45 has a word count of 0.\n"},
        {"length past the end", [](auto& w) { w.back() = (9u << 16) | 56; },
         "SPIR-V Parsing error. OpFunctionEnd at word 46 runs past the end of the module.\n"},
        {"result id beyond the bound", [bound](auto& w) { w[findInstruction(w, 248) + 1] = bound; },
         "SPIR-V Parsing error. Invalid Result ID: " + std::to_string(bound) + ".\n"},
        {"operand id beyond the bound", [](auto& w) { w[findInstruction(w, 16) + 1] = 0x100000; },
         "SPIR-V Parsing error. Invalid Operand ID: 1048576.\n"},
        {"type id beyond the bound", [](auto& w) { w[findInstruction(w, 50) + 1] = 0x200000; },
         "SPIR-V Parsing error. Invalid Type ID: 2097152.\n"},
        {"operand nothing defines",
         [bound](auto& w) {
             // Raising the bound lets the new operand pass the range check. With a bound of 7 it
             // becomes 11, and operand 9 is in range although no instruction defines it, which is
             // the error wanted here.
             w[3] = bound + 4;
             w[findInstruction(w, 33) + 2] = bound + 2;
         },
         "SPIR-V Parsing error. Result " + std::to_string(bound + 2) + " is not valid.\n"},
        {"branch without its target", [](auto& w) { w[findInstruction(w, 253)] = (1u << 16) | 249; },
         "SPIR-V Parsing error. OpBranch has too few words.\n"},
        {"SpecId without its literal",
         [](auto& w) {
             const size_t decoration = findInstruction(w, 71);
             w[decoration] = (3u << 16) | 71;
             // The freed word held the literal 0. Read as an instruction it would have a word
             // count of 0, which is a different error, so it is given a count of 1.
             w[decoration + 3] = (1u << 16) | 0; // the freed word becomes an OpNop
         },
         "SPIR-V Parsing error. OpDecorate has too few words.\n"},
    };
    for (const Case& test : cases) {
        std::vector<uint32_t> words = good;
        test.damage(words);
        const ParseResult result = parseWords(words);
        EXPECT_FALSE(result.parsed) << test.name;
        EXPECT_EQ(result.errors, test.message) << test.name;
    }
}

TEST(ShaderParse, ModuleErrors) {
    struct Case {
        const char* name;
        const char* body;
        std::string message;
    };
    // Each body follows the base module and can use its ids, so new ones start at 7. Parent 13 is
    // named by the phi and thus within the bound, but nothing defines it. In the switch case %5 is
    // an integer but a spec constant, which does not count as a replacement. Adding %11 to itself
    // leaves no order in which its operands come first.
    const Case cases[] = {
        {"unsupported opcode", "%7 = OpSpecConstantTrue %8\n%8 = OpTypeBool",
         "OpSpecConstantTrue is not supported yet.\n"},
        {"phi parent that is not defined", R"(
               %9 = OpFunction %2 None %3
              %10 = OpLabel
                    OpBranch %11
              %11 = OpLabel
              %12 = OpPhi %4 %5 %13
                    OpReturn
                    OpFunctionEnd)",
         "SPIR-V Parsing error. Invalid Parent ID: 13.\n"},
        {"switch without an integer constant", R"(
               %9 = OpFunction %2 None %3
              %10 = OpLabel
                    OpSelectionMerge %11 None
                    OpSwitch %5 %11
              %11 = OpLabel
                    OpReturn
                    OpFunctionEnd)",
         "Unable to find an OpConstantInt to use as replacement for switches. Adding this instruction automatically "
         "is not supported yet.\n"},
        {"value that depends on itself", R"(
               %9 = OpFunction %2 None %3
              %10 = OpLabel
              %11 = OpIAdd %4 %11 %5
                    OpReturn
                    OpFunctionEnd)",
         "Sorting shader failed, possibly due to a cyclic dependency in the instruction graph (possibly from loop "
         "operations).\n"},
    };
    for (const Case& test : cases) {
        const std::vector<uint32_t> words = assemble(std::string(baseModule) + test.body);
        const ParseResult result = parseWords(words);
        EXPECT_FALSE(result.parsed) << test.name;
        EXPECT_EQ(result.errors, test.message) << test.name;
    }
}

// Both constants come after the switch, so the search can't end where the switch is met. Of the
// two, the first in module order is chosen, and spec constant %5 is passed over.
TEST(ShaderParse, SwitchBeforeTheFirstIntegerConstantStillFindsIt) {
    const std::vector<uint32_t> words = assemble(std::string(baseModule) + R"(
               %9 = OpFunction %2 None %3
              %10 = OpLabel
                    OpSelectionMerge %11 None
                    OpSwitch %5 %11
              %11 = OpLabel
                    OpReturn
                    OpFunctionEnd
              %12 = OpConstant %4 3
              %13 = OpConstant %4 4)");
    spvspec::Shader shader;
    ASSERT_TRUE(shader.parse(words.data(), words.size() * 4));
    EXPECT_EQ(shader.switchReplacementId, 12u);
}

TEST(ShaderParse, AnySpecIdLiteralIsKeptWithoutATableSizedByIt) {
    std::string module = baseModule;
    // The 8 is the length of "SpecId 0". The new literal is close to the 32-bit maximum, so a
    // table indexed by it would need over four billion entries; the single entry checked below
    // shows that storage follows the number of decorations.
    module.replace(module.find("SpecId 0"), 8, "SpecId 4294967294");
    const std::vector<uint32_t> words = assemble(module);
    spvspec::Shader shader;
    ASSERT_TRUE(shader.parse(words.data(), words.size() * 4));
    ASSERT_NE(shader.findSpecialization(4294967294u), nullptr);
    EXPECT_EQ(shader.specializations.size(), 1u);
}

} // namespace
