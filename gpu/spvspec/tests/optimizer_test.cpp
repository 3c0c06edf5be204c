/*
 * Checks the specialiser by writing small SPIR-V modules as text, running them with chosen
 * constant values and comparing what comes out. A shared prologue goes before each body, the text
 * is assembled with its numeric ids kept, and specialise parses and optimises it while collecting
 * stderr. Whole-module comparisons go through expectSpecialisedTo, which compares disassembly and
 * runs the validator. Arithmetic goes through foldsToExpected, which reads the answer from the
 * branch the optimiser leaves behind. The error tests call specialise directly and compare the
 * exact message.
 */
#include "spirv_test_support.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using spvspec_test::assemble;
using spvspec_test::constants;
using spvspec_test::disassemble;
using spvspec_test::specialise;
using spvspec_test::validate;

// Every body placed after this has to define %1 as a void function, because the entry point and
// the execution mode refer to it by that id. Names and decorations can open a body, since the
// SPIR-V layout puts them after the execution modes.
constexpr const char* prologue = R"(
               OpCapability Shader
               OpMemoryModel Logical GLSL450
               OpEntryPoint GLCompute %1 "main"
               OpExecutionMode %1 LocalSize 1 1 1
)";

std::string module(const std::string& body) { return prologue + body; }

// Changes the first occurrence only and works on its own copy, so the shared module text stays
// intact. If the text to find is absent, find returns npos and std::string::replace throws
// std::out_of_range, so a stale pattern can't pass unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Expects the specialised module to be exactly the expected assembly.
void expectSpecialisedTo(const std::string& input, const std::vector<spvspec::SpecConstant>& values,
                         const std::string& expected, bool removeDeadCode = true) {
    const spvspec_test::Specialised result = specialise(assemble(module(input)), values, removeDeadCode);
    // ASSERT_TRUE returns from this helper only, not from the test that called it. Code added
    // after a call to the helper would still run when specialisation failed.
    ASSERT_TRUE(result.succeeded) << result.errors;
    EXPECT_EQ(result.errors, "");
    // The expected text takes the same trip through assembler and disassembler, so spacing and
    // number formatting can't cause a difference. Ids and instruction order still have to match
    // exactly. The header is left out of the disassembly, so a different id bound does not show
    // here.
    EXPECT_EQ(disassemble(result.words), disassemble(assemble(module(expected))));
    EXPECT_EQ(validate(result.words, SPV_ENV_UNIVERSAL_1_0), "");
}

// Constant %10 steers the branch: %21 is true only when it equals 1. Each side has something of
// its own to lose, %13 in the true block and %25 with its operand %9 in the false block. No
// instruction in the function uses %11 or %12, which shows what happens to spec constants that are
// unused.
const std::string selection = R"(
               OpName %1 "main"
               OpDecorate %10 SpecId 0
               OpDecorate %11 SpecId 3
               OpDecorate %12 SpecId 1
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %5 = OpTypeFloat 32
          %6 = OpTypeBool
          %8 = OpTypePointer Private %4
          %7 = OpConstant %4 1
          %9 = OpConstant %4 3
         %13 = OpConstant %4 2
         %10 = OpSpecConstant %4 0
         %11 = OpSpecConstant %5 1
         %12 = OpSpecConstant %4 2
         %30 = OpVariable %8 Private
          %1 = OpFunction %2 None %3
         %20 = OpLabel
         %21 = OpIEqual %6 %10 %7
               OpSelectionMerge %24 None
               OpBranchConditional %21 %22 %23
         %22 = OpLabel
               OpStore %30 %13
               OpBranch %24
         %23 = OpLabel
         %25 = OpIMul %4 %10 %9
               OpStore %30 %25
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)";

// The condition is known here too, as 1 == 1, yet the OpName, the comparison and both blocks must
// stay. Constant %12 receives no value, so it remains an OpSpecConstant and keeps its SpecId for a
// later specialisation.
TEST(Optimizer, WithoutDeadCodeRemovalOnlyPatchesConstantsAndDropsTheirSpecIds) {
    std::string expected = replaced(selection, "OpDecorate %10 SpecId 0\n", "");
    expected = replaced(expected, "OpDecorate %11 SpecId 3\n", "");
    expected = replaced(expected, "%10 = OpSpecConstant %4 0", "%10 = OpConstant %4 1");
    // Values are passed as raw bits, so the float constant gets 0x40000000, which is 2.0 as a
    // 32-bit IEEE float.
    expected = replaced(expected, "%11 = OpSpecConstant %5 1", "%11 = OpConstant %5 2");
    // Id 9 names no constant of the module and is ignored.
    expectSpecialisedTo(selection, constants({{0, 1}, {3, 0x40000000}, {9, 5}}), expected, false);
}

// The merge instruction has to go along with the conditional branch, because a plain OpBranch
// can't follow OpSelectionMerge. Removing %23 takes %25 with it and then %9, whose only user was
// %25, while %7 goes with the folded comparison. Spec constants %11 and %12 stay with their
// decorations although nothing uses them, and so does the patched %10. The OpName is dropped.
TEST(Optimizer, TrueConditionBecomesOneBranchAndTheFalseBlockGoesWithItsValues) {
    expectSpecialisedTo(selection, constants({{0, 1}}), R"(
               OpDecorate %11 SpecId 3
               OpDecorate %12 SpecId 1
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %5 = OpTypeFloat 32
          %6 = OpTypeBool
          %8 = OpTypePointer Private %4
         %13 = OpConstant %4 2
         %10 = OpConstant %4 1
         %11 = OpSpecConstant %5 1
         %12 = OpSpecConstant %4 2
         %30 = OpVariable %8 Private
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpBranch %22
         %22 = OpLabel
               OpStore %30 %13
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)");
}

// OpSwitch lists its default label first and then pairs of literal and label, so 1 goes to %21, 2
// goes to %22 and any other value to %23. The default block stores nothing, which leaves %30
// without users once both cases are gone.
const std::string switchModule = R"(
               OpDecorate %10 SpecId 0
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %8 = OpTypePointer Private %4
          %7 = OpConstant %4 5
          %9 = OpConstant %4 6
         %10 = OpSpecConstant %4 0
         %30 = OpVariable %8 Private
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpSelectionMerge %24 None
               OpSwitch %10 %23 1 %21 2 %22
         %21 = OpLabel
               OpStore %30 %7
               OpBranch %24
         %22 = OpLabel
               OpStore %30 %9
               OpBranch %24
         %23 = OpLabel
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)";

// Selector 7 matches neither 1 nor 2. A switch with no literals left goes to its default whatever
// the selector holds, so any integer constant can stand in for %10. Constant %7 takes that place
// and therefore survives the loss of its store, while %9 does not. Pointer type %8 also stays,
// although its only variable is gone.
TEST(Optimizer, SwitchMatchingNoCaseKeepsItsDefaultWithTheReplacementSelector) {
    // The variable goes too: only the removed cases stored to it.
    expectSpecialisedTo(switchModule, constants({{0, 7}}), R"(
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %8 = OpTypePointer Private %4
          %7 = OpConstant %4 5
         %10 = OpConstant %4 7
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpSelectionMerge %24 None
               OpSwitch %7 %23
         %23 = OpLabel
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)");
}

// Literal 2 leads to %22, which becomes the default label of the rewritten switch, with no pairs
// after it. Its store keeps both %30 and %9 alive, unlike in the test above. The old selector %10
// is still written as a plain constant although the switch has stopped using it.
TEST(Optimizer, SwitchMatchingACaseKeepsOnlyThatCase) {
    // Constant 5 is the replacement selector: the case that used it is gone,
    // yet the rewritten switch still needs it.
    expectSpecialisedTo(switchModule, constants({{0, 2}}), R"(
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %8 = OpTypePointer Private %4
          %7 = OpConstant %4 5
          %9 = OpConstant %4 6
         %10 = OpConstant %4 2
         %30 = OpVariable %8 Private
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpSelectionMerge %24 None
               OpSwitch %7 %22
         %22 = OpLabel
               OpStore %30 %9
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)");
}

// No values are passed, so the folding rests on an ordinary OpConstant alone. As the only integer
// constant, %7 is both the old selector and the replacement. If its last use were counted as gone
// before the new one was added, the switch would be left with an undefined operand.
TEST(Optimizer, SwitchOnTheReplacementConstantItselfKeepsIt) {
    // The old switch's use of constant 2 ends as the new switch's begins.
    expectSpecialisedTo(R"(
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %7 = OpConstant %4 2
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpSelectionMerge %24 None
               OpSwitch %7 %23 1 %21 2 %22
         %21 = OpLabel
               OpBranch %24
         %22 = OpLabel
               OpBranch %24
         %23 = OpLabel
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)",
                        {}, R"(
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %7 = OpConstant %4 2
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpSelectionMerge %24 None
               OpSwitch %7 %22
         %22 = OpLabel
               OpBranch %24
         %24 = OpLabel
               OpReturn
               OpFunctionEnd
)");
}

// Two folds in a row are needed: the second condition can only be known after the first has cut
// the phi down to one pair. The comparison must be signed, as -3 > 0 is false while the same bits
// read as unsigned, 0xFFFFFFFD, would be above 0. The phi itself remains with its single pair
// because %27 still stores its value, and constant %9 leaves with the pair it belonged to.
TEST(Optimizer, PhiLosesThePairOfARemovedBlockAndFoldsToItsLastConstant) {
    const std::string input = R"(
               OpDecorate %10 SpecId 0
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %6 = OpTypeBool
          %8 = OpTypePointer Private %4
          %7 = OpConstant %4 0
          %9 = OpConstant %4 5
         %11 = OpConstant %4 6
         %10 = OpSpecConstant %4 0
         %30 = OpVariable %8 Private
          %1 = OpFunction %2 None %3
         %20 = OpLabel
         %21 = OpSGreaterThan %6 %10 %7
               OpSelectionMerge %24 None
               OpBranchConditional %21 %22 %23
         %22 = OpLabel
               OpBranch %24
         %23 = OpLabel
               OpBranch %24
         %24 = OpLabel
         %25 = OpPhi %4 %9 %22 %11 %23
         %26 = OpIEqual %6 %25 %11
               OpSelectionMerge %29 None
               OpBranchConditional %26 %27 %28
         %27 = OpLabel
               OpStore %30 %25
               OpBranch %29
         %28 = OpLabel
               OpStore %30 %7
               OpBranch %29
         %29 = OpLabel
               OpReturn
               OpFunctionEnd
)";
    // A negative constant takes the false block: the phi keeps (6, %23), so
    // the second condition is true.
    expectSpecialisedTo(input, constants({{0, uint32_t(-3)}}), R"(
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %6 = OpTypeBool
          %8 = OpTypePointer Private %4
         %11 = OpConstant %4 6
         %10 = OpConstant %4 -3
         %30 = OpVariable %8 Private
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpBranch %23
         %23 = OpLabel
               OpBranch %24
         %24 = OpLabel
         %25 = OpPhi %4 %11 %23
               OpBranch %27
         %27 = OpLabel
               OpStore %30 %25
               OpBranch %29
         %29 = OpLabel
               OpReturn
               OpFunctionEnd
)");
}

// Folds `%21 = <operation>` over spec constants a (%10) and b (%11) and
// reports whether the result matched the expected value c (%12).
bool foldsToExpected(const std::string& operation, uint32_t a, uint32_t b, uint32_t c) {
    // The operation must define %21. Ids %13, %14 and %15 hold "a, b or c is not zero", giving the
    // logical operations boolean inputs. Finding "%5 " in the operation means it yields a bool,
    // which is compared with %15; otherwise %21 is compared with c itself. Either way %22 is true
    // exactly when the result matches, and the branch on it leads to %23 for a match and to %24
    // for a mismatch.
    const std::string input = R"(
               OpDecorate %10 SpecId 0
               OpDecorate %11 SpecId 1
               OpDecorate %12 SpecId 2
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 0
          %5 = OpTypeBool
          %6 = OpConstant %4 0
         %10 = OpSpecConstant %4 0
         %11 = OpSpecConstant %4 0
         %12 = OpSpecConstant %4 0
          %1 = OpFunction %2 None %3
         %20 = OpLabel
         %13 = OpINotEqual %5 %10 %6
         %14 = OpINotEqual %5 %11 %6
         %15 = OpINotEqual %5 %12 %6
)" + operation + R"(
         %22 = )" + (operation.find("%5 ") != std::string::npos ? "OpLogicalEqual %5 %21 %15" : "OpIEqual %5 %21 %12") +
                              R"(
               OpSelectionMerge %25 None
               OpBranchConditional %22 %23 %24
         %23 = OpLabel
               OpBranch %25
         %24 = OpLabel
               OpBranch %25
         %25 = OpLabel
               OpReturn
               OpFunctionEnd
)";
    const spvspec_test::Specialised result = specialise(assemble(module(input)), constants({{0, a}, {1, b}, {2, c}}));
    EXPECT_TRUE(result.succeeded) << result.errors;
    const std::string text = disassemble(result.words);
    // A conditional branch that is still there means the optimiser could not work out the value.
    // That has to be reported apart from a wrong value, since both would make this function return
    // false.
    EXPECT_EQ(text.find("OpBranchConditional"), std::string::npos) << operation << " did not fold";
    // Blocks %23 and %24 both jump to %25, so a plain branch to %23 can only be the folded one.
    return text.find("OpBranch %23") != std::string::npos;
}

TEST(Optimizer, FoldsIntegerAndLogicalOperations) {
    constexpr uint32_t intMin = 0x80000000;
    struct Case {
        const char* operation;
        uint32_t a, b, result;
    };
    // The rows pin down the edges of 32-bit arithmetic. Results wrap, so 0x10000 * 0x10001 keeps
    // only its low word, 0x10000. Division by zero gives 0, signed division truncates toward zero
    // (-7 / 2 is -3), and the smallest integer divided by -1 stays itself. Shift counts use their
    // low five bits: 33 shifts by 1, turning -8 into -4, and 32 shifts by 0. Type %4 is unsigned
    // throughout, so signed behaviour has to come from the opcode.
    const Case cases[] = {
        {"%21 = OpIAdd %4 %10 %11", 0xFFFFFFFF, 2, 1},
        {"%21 = OpISub %4 %10 %11", 1, 2, 0xFFFFFFFF},
        {"%21 = OpIMul %4 %10 %11", 0x10000, 0x10001, 0x10000},
        {"%21 = OpUDiv %4 %10 %11", 0xFFFFFFFE, 2, 0x7FFFFFFF},
        {"%21 = OpUDiv %4 %10 %11", 7, 0, 0},
        {"%21 = OpSDiv %4 %10 %11", uint32_t(-7), 2, uint32_t(-3)},
        {"%21 = OpSDiv %4 %10 %11", 7, 0, 0},
        {"%21 = OpSDiv %4 %10 %11", intMin, uint32_t(-1), intMin},
        {"%21 = OpShiftRightLogical %4 %10 %11", intMin, 31, 1},
        {"%21 = OpShiftRightArithmetic %4 %10 %11", uint32_t(-8), 33, uint32_t(-4)},
        {"%21 = OpShiftLeftLogical %4 %10 %11", 3, 32, 3},
        {"%21 = OpBitwiseOr %4 %10 %11", 0xF0, 0x0F, 0xFF},
        {"%21 = OpBitwiseXor %4 %10 %11", 0xFF, 0x0F, 0xF0},
        {"%21 = OpBitwiseAnd %4 %10 %11", 0xFF, 0x0F, 0x0F},
        {"%21 = OpNot %4 %10", 0, 0, 0xFFFFFFFF},
        {"%21 = OpBitcast %4 %10", 1234, 0, 1234},
        {"%21 = OpSelect %4 %14 %10 %11", 8, 0, 0},
        {"%21 = OpSelect %4 %14 %10 %11", 8, 9, 8},
        {"%21 = OpIEqual %5 %10 %11", 4, 4, 1},
        {"%21 = OpINotEqual %5 %10 %11", 4, 4, 0},
        {"%21 = OpSLessThan %5 %10 %11", uint32_t(-1), 1, 1},
        {"%21 = OpULessThan %5 %10 %11", uint32_t(-1), 1, 0},
        {"%21 = OpSGreaterThanEqual %5 %10 %11", uint32_t(-1), 1, 0},
        {"%21 = OpUGreaterThanEqual %5 %10 %11", uint32_t(-1), 1, 1},
        {"%21 = OpSLessThanEqual %5 %10 %11", 2, 2, 1},
        {"%21 = OpULessThanEqual %5 %10 %11", 3, 2, 0},
        {"%21 = OpSGreaterThan %5 %10 %11", 1, uint32_t(-1), 1},
        {"%21 = OpUGreaterThan %5 %10 %11", 1, uint32_t(-1), 0},
        {"%21 = OpLogicalEqual %5 %13 %14", 5, 9, 1},
        {"%21 = OpLogicalNotEqual %5 %13 %14", 5, 0, 1},
        {"%21 = OpLogicalOr %5 %13 %14", 0, 0, 0},
        {"%21 = OpLogicalAnd %5 %13 %14", 1, 2, 1},
        {"%21 = OpLogicalNot %5 %13", 0, 0, 1},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(foldsToExpected(test.operation, test.a, test.b, test.result))
            << test.operation << " " << test.a << " " << test.b;
        // Flipping the lowest bit gives a wrong answer for both kinds of result: a bool turns from
        // 1 to 0 or back, and an integer becomes its neighbour. Without this check, a folder that
        // took the true branch every time would pass.
        EXPECT_FALSE(foldsToExpected(test.operation, test.a, test.b, test.result ^ 1))
            << test.operation << " " << test.a << " " << test.b;
    }
}

TEST(Optimizer, PatchErrors) {
    const std::string wide = R"(
               OpCapability Int64
               OpDecorate %10 SpecId 0
               OpDecorate %11 SpecId 1
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 64 0
         %10 = OpSpecConstant %4 0
         %11 = OpConstant %4 0
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpReturn
               OpFunctionEnd
)";
    const auto words = assemble(module(wide));

    // The constant is 64 bits wide and needs two words, but constants() supplies one word per
    // value.
    spvspec_test::Specialised result = specialise(words, constants({{0, 1}}));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.errors, "Optimization error. Value count for specialization constant 0 differs from the expected "
                             "size.\n");

    // Two words fit the 64-bit type, low-order word first, so this sets the constant to 1.
    result = specialise(words, {{0, {1, 0}}});
    EXPECT_TRUE(result.succeeded) << result.errors;

    // SpecId 1 decorates %11, a plain OpConstant (opcode 43). The value has the right two words,
    // so the refusal comes from the opcode and not from the size.
    result = specialise(words, {{1, {1, 0}}});
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.errors, "Optimization error. Can't patch opCode 43.\n");
}

// The phi stands among the global declarations, ahead of the first OpLabel, so there is no block
// it could belong to. The assembler does not validate, which is what lets such a module be built
// at all.
TEST(Optimizer, PhiWithoutALabelBeforeItFailsTheRun) {
    const auto words = assemble(module(R"(
          %2 = OpTypeVoid
          %3 = OpTypeFunction %2
          %4 = OpTypeInt 32 1
          %5 = OpConstant %4 1
          %6 = OpPhi %4 %5 %5
          %1 = OpFunction %2 None %3
         %20 = OpLabel
               OpReturn
               OpFunctionEnd
)"));
    // The message must be the same in both modes, so the check can't depend on dead code removal
    // being switched on.
    for (bool removeDeadCode : {false, true}) {
        const spvspec_test::Specialised result = specialise(words, {}, removeDeadCode);
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.errors, "Unable to find a label before OpPhi.\n");
    }
}

} // namespace
