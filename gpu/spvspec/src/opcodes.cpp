/*
 * Answers the specialiser's questions about an opcode from a table built at compile time and a few
 * switches. The table says whether an opcode is handled, operandLayout says where its dependency
 * ids stand, and minimumWordCount joins that with the result layout to give the length needed
 * before fixed words are read. An opcode added to the list also needs a case in operandLayout if
 * it uses ids, because the fallback there reports none and its operands would not be seen as
 * dependencies.
 */
#include "opcodes.hpp"

#include <algorithm>
#include <array>

namespace spvspec {

namespace {

// The order of this list does not matter. An opcode missing from it is reported as unsupported,
// whatever the switches below say about it.
constexpr SpvOp supportedOpcodes[] = {
    SpvOpUndef,
    SpvOpSource,
    SpvOpName,
    SpvOpMemberName,
    SpvOpExtension,
    SpvOpExtInstImport,
    SpvOpExtInst,
    SpvOpMemoryModel,
    SpvOpEntryPoint,
    SpvOpExecutionMode,
    SpvOpCapability,
    SpvOpTypeVoid,
    SpvOpTypeBool,
    SpvOpTypeInt,
    SpvOpTypeFloat,
    SpvOpTypeVector,
    SpvOpTypeMatrix,
    SpvOpTypeImage,
    SpvOpTypeSampler,
    SpvOpTypeSampledImage,
    SpvOpTypeArray,
    SpvOpTypeRuntimeArray,
    SpvOpTypeStruct,
    SpvOpTypePointer,
    SpvOpTypeFunction,
    SpvOpConstantTrue,
    SpvOpConstantFalse,
    SpvOpConstant,
    SpvOpConstantComposite,
    SpvOpConstantNull,
    SpvOpSpecConstant,
    SpvOpFunction,
    SpvOpFunctionParameter,
    SpvOpFunctionEnd,
    SpvOpFunctionCall,
    SpvOpVariable,
    SpvOpLoad,
    SpvOpStore,
    SpvOpAccessChain,
    SpvOpDecorate,
    SpvOpMemberDecorate,
    SpvOpVectorShuffle,
    SpvOpCompositeConstruct,
    SpvOpCompositeExtract,
    SpvOpCompositeInsert,
    SpvOpCopyObject,
    SpvOpTranspose,
    SpvOpSampledImage,
    SpvOpImageSampleImplicitLod,
    SpvOpImageSampleExplicitLod,
    SpvOpImageSampleDrefImplicitLod,
    SpvOpImageSampleDrefExplicitLod,
    SpvOpImageSampleProjImplicitLod,
    SpvOpImageSampleProjExplicitLod,
    SpvOpImageSampleProjDrefImplicitLod,
    SpvOpImageSampleProjDrefExplicitLod,
    SpvOpImageFetch,
    SpvOpImageGather,
    SpvOpImageDrefGather,
    SpvOpImageRead,
    SpvOpImageWrite,
    SpvOpImage,
    SpvOpImageQuerySizeLod,
    SpvOpImageQueryLevels,
    SpvOpConvertFToU,
    SpvOpConvertFToS,
    SpvOpConvertSToF,
    SpvOpConvertUToF,
    SpvOpBitcast,
    SpvOpSNegate,
    SpvOpFNegate,
    SpvOpIAdd,
    SpvOpFAdd,
    SpvOpISub,
    SpvOpFSub,
    SpvOpIMul,
    SpvOpFMul,
    SpvOpUDiv,
    SpvOpSDiv,
    SpvOpFDiv,
    SpvOpUMod,
    SpvOpSRem,
    SpvOpSMod,
    SpvOpFRem,
    SpvOpFMod,
    SpvOpVectorTimesScalar,
    SpvOpMatrixTimesScalar,
    SpvOpVectorTimesMatrix,
    SpvOpMatrixTimesVector,
    SpvOpMatrixTimesMatrix,
    SpvOpOuterProduct,
    SpvOpDot,
    SpvOpIAddCarry,
    SpvOpISubBorrow,
    SpvOpUMulExtended,
    SpvOpSMulExtended,
    SpvOpAny,
    SpvOpAll,
    SpvOpLogicalEqual,
    SpvOpLogicalNotEqual,
    SpvOpLogicalOr,
    SpvOpLogicalAnd,
    SpvOpLogicalNot,
    SpvOpSelect,
    SpvOpIEqual,
    SpvOpINotEqual,
    SpvOpUGreaterThan,
    SpvOpSGreaterThan,
    SpvOpUGreaterThanEqual,
    SpvOpSGreaterThanEqual,
    SpvOpULessThan,
    SpvOpSLessThan,
    SpvOpULessThanEqual,
    SpvOpSLessThanEqual,
    SpvOpFOrdEqual,
    SpvOpFUnordEqual,
    SpvOpFOrdNotEqual,
    SpvOpFUnordNotEqual,
    SpvOpFOrdLessThan,
    SpvOpFUnordLessThan,
    SpvOpFOrdGreaterThan,
    SpvOpFUnordGreaterThan,
    SpvOpFOrdLessThanEqual,
    SpvOpFUnordLessThanEqual,
    SpvOpFOrdGreaterThanEqual,
    SpvOpFUnordGreaterThanEqual,
    SpvOpShiftRightLogical,
    SpvOpShiftRightArithmetic,
    SpvOpShiftLeftLogical,
    SpvOpBitwiseOr,
    SpvOpBitwiseXor,
    SpvOpBitwiseAnd,
    SpvOpNot,
    SpvOpBitFieldInsert,
    SpvOpBitFieldSExtract,
    SpvOpBitFieldUExtract,
    SpvOpBitReverse,
    SpvOpBitCount,
    SpvOpDPdx,
    SpvOpDPdy,
    SpvOpFwidth,
    SpvOpPhi,
    SpvOpLoopMerge,
    SpvOpSelectionMerge,
    SpvOpLabel,
    SpvOpBranch,
    SpvOpBranchConditional,
    SpvOpSwitch,
    SpvOpKill,
    SpvOpReturn,
    SpvOpReturnValue,
    SpvOpUnreachable,
    SpvOpCopyLogical,
};

// SpvOpCopyLogical is the highest opcode in the list, number 400, so the table has 401 entries.
// Listing a higher opcode would index past the array during constant evaluation, which stops the
// build until this bound is raised.
constexpr uint32_t opcodeTableSize = SpvOpCopyLogical + 1;

constexpr std::array<bool, opcodeTableSize> supportedTable = [] {
    std::array<bool, opcodeTableSize> table{};
    for (SpvOp opcode : supportedOpcodes) {
        table[opcode] = true;
    }
    return table;
}();

// Both ends belong to the range, which relies on SPIR-V's fixed opcode numbers and not on the
// order of the list above.
bool inRange(uint32_t opcode, SpvOp first, SpvOp last) { return opcode >= uint32_t(first) && opcode <= uint32_t(last); }

} // namespace

ResultLayout resultLayout(uint32_t opcode) {
    ResultLayout layout;
    // The SPIR-V header's helper leaves both flags false for an opcode it does not know.
    // resultWord() still returns 1 then, so callers have to look at hasResult first.
    SpvHasResultAndType(static_cast<SpvOp>(opcode), &layout.hasResult, &layout.hasResultType);
    return layout;
}

// The bound is tested before the lookup because an opcode is the low 16 bits of a word and can be
// as high as 65535.
bool isSupported(uint32_t opcode) { return opcode < opcodeTableSize && supportedTable[opcode]; }

// The optimiser walks a block from its label to the first opcode accepted here. Merge instructions
// are not among them: they stand just before the branch, and accepting them would end the walk too
// early.
bool isBlockTerminator(uint32_t opcode) {
    switch (opcode) {
    case SpvOpBranch:
    case SpvOpBranchConditional:
    case SpvOpSwitch:
    case SpvOpKill:
    case SpvOpReturn:
    case SpvOpReturnValue:
    case SpvOpUnreachable:
        return true;
    default:
        return false;
    }
}

// Word 0 holds opcode and length, so a first of 3 passes over the result type and the result id.
// Literals have to stay out of a layout, or their values would be taken for ids. Branch and merge
// labels are reported by forEachBranchTarget instead.
OperandLayout operandLayout(uint32_t opcode) {
    constexpr uint32_t all = OperandLayout::All;
    switch (opcode) {
    case SpvOpExtInst:
        // Word 3 is the id of the instruction set, word 4 the literal instruction number that is
        // skipped, and the arguments start at word 5.
        return {3, all, 1, 1, false};
    case SpvOpEntryPoint:
        // Word 2 is the function and the name follows as a string. The name "main" fills word 3
        // and needs word 4 for its nul, so the interface ids start at word 5.
        return {2, all, 1, 1, true};
    case SpvOpExecutionMode:
    case SpvOpDecorate:
    case SpvOpMemberDecorate:
    case SpvOpBranchConditional:
    case SpvOpSwitch:
    case SpvOpReturnValue:
        return {1, 1};
    case SpvOpTypeVector:
    case SpvOpTypeImage:
    case SpvOpTypeSampledImage:
    case SpvOpTypeRuntimeArray:
        return {2, 1};
    case SpvOpTypeArray:
        return {2, 2};
    case SpvOpTypeStruct:
    case SpvOpTypeFunction:
        return {2, all};
    case SpvOpTypePointer:
    case SpvOpLoad:
    case SpvOpCompositeExtract:
    case SpvOpCopyObject:
    case SpvOpTranspose:
    case SpvOpImage:
    case SpvOpImageQueryLevels:
    case SpvOpConvertFToU:
    case SpvOpConvertFToS:
    case SpvOpConvertSToF:
    case SpvOpConvertUToF:
    case SpvOpBitcast:
    case SpvOpSNegate:
    case SpvOpFNegate:
    case SpvOpAny:
    case SpvOpAll:
    case SpvOpLogicalNot:
    case SpvOpNot:
    case SpvOpBitReverse:
    case SpvOpBitCount:
    case SpvOpDPdx:
    case SpvOpDPdy:
    case SpvOpFwidth:
    case SpvOpCopyLogical:
        return {3, 1};
    case SpvOpConstantComposite:
    case SpvOpFunctionCall:
    case SpvOpAccessChain:
    case SpvOpCompositeConstruct:
        return {3, all};
    case SpvOpFunction:
    case SpvOpVariable:
        return {4, 1};
    case SpvOpStore:
        return {1, 2};
    case SpvOpVectorShuffle:
    case SpvOpCompositeInsert:
    case SpvOpSampledImage:
    case SpvOpImageQuerySizeLod:
        return {3, 2};
    case SpvOpImageSampleImplicitLod:
    case SpvOpImageSampleExplicitLod:
    case SpvOpImageSampleProjImplicitLod:
    case SpvOpImageSampleProjExplicitLod:
    case SpvOpImageFetch:
    case SpvOpImageRead:
        // Image and coordinate are words 3 and 4, word 5 is the literal mask of image operands,
        // and the ids that belong to the mask start at word 6. Without a mask the instruction ends
        // at word 5 and the visit stops there.
        return {3, all, 1, 2, false};
    case SpvOpImageSampleDrefImplicitLod:
    case SpvOpImageSampleDrefExplicitLod:
    case SpvOpImageSampleProjDrefImplicitLod:
    case SpvOpImageSampleProjDrefExplicitLod:
    case SpvOpImageGather:
    case SpvOpImageDrefGather:
        return {3, all, 1, 3, false};
    case SpvOpImageWrite:
        return {1, all, 1, 3, false};
    case SpvOpSelect:
    case SpvOpBitFieldSExtract:
    case SpvOpBitFieldUExtract:
        return {3, 3};
    case SpvOpBitFieldInsert:
        return {3, 4};
    case SpvOpPhi:
        // The stride of 2 takes the values at words 3, 5, 7 and passes over the parent labels at
        // words 4, 6, 8.
        return {3, all, 2};
    default:
        break;
    }
    // Each range holds only instructions with two id operands. OpLogicalNot and OpSelect, numbered
    // between the second and third range, take one and three and have returned above.
    if (inRange(opcode, SpvOpIAdd, SpvOpSMulExtended) || inRange(opcode, SpvOpLogicalEqual, SpvOpLogicalAnd) ||
        inRange(opcode, SpvOpIEqual, SpvOpFUnordGreaterThanEqual) ||
        inRange(opcode, SpvOpShiftRightLogical, SpvOpBitwiseAnd)) {
        return {3, 2};
    }
    return {};
}

uint32_t minimumWordCount(uint32_t opcode) {
    const ResultLayout result = resultLayout(opcode);
    // For OpIAdd the result id in word 2 asks for 3 words, then the operands in words 3 and 4
    // raise that to 5.
    uint32_t minimum = result.hasResult ? result.resultWord() + 1 : 1;

    const OperandLayout layout = operandLayout(opcode);
    // A variable's initialiser is optional; every other fixed operand is not.
    if (layout.count != OperandLayout::All && opcode != SpvOpVariable) {
        minimum = std::max(minimum, layout.first + layout.count);
    }

    // These floors cover words that the operand layout does not list, such as the value in word 3
    // of a constant, both labels of a conditional branch and the default label of a switch.
    switch (opcode) {
    case SpvOpConstant:
    case SpvOpTypeInt:
    case SpvOpBranchConditional:
        return std::max(minimum, 4u);
    case SpvOpDecorate:
    case SpvOpLoopMerge:
    case SpvOpSwitch:
        return std::max(minimum, 3u);
    case SpvOpSelectionMerge:
    case SpvOpBranch:
        return std::max(minimum, 2u);
    default:
        return minimum;
    }
}

} // namespace spvspec
