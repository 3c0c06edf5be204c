#pragma once

// What the specialiser knows about each SPIR-V opcode: whether it handles it,
// which words are ids it depends on, which are branch targets, and how many
// words it must have before those words may be read.

#define SPV_ENABLE_UTILITY_CODE
#include <spirv/unified1/spirv.h>

#include <cstdint>

namespace spvspec {

inline uint32_t opcodeOf(uint32_t firstWord) { return firstWord & 0xFFFF; }
inline uint32_t wordCountOf(uint32_t firstWord) { return firstWord >> 16; }

struct ResultLayout {
    bool hasResult = false;
    bool hasResultType = false;

    // The word holding the result id.
    uint32_t resultWord() const { return hasResultType ? 2 : 1; }
};

ResultLayout resultLayout(uint32_t opcode);

bool isSupported(uint32_t opcode);
bool isBlockTerminator(uint32_t opcode);

// The fewest words an instruction must have for the words this component
// reads at fixed places to lie inside it.
uint32_t minimumWordCount(uint32_t opcode);

struct OperandLayout {
    static constexpr uint32_t All = 0xFFFFFFFF;
    static constexpr uint32_t NoLiteral = 0xFFFFFFFF;

    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t stride = 1;
    // After this many id operands one literal is skipped.
    uint32_t literalAfter = NoLiteral;
    bool literalIsString = false;
};

OperandLayout operandLayout(uint32_t opcode);

// Calls visit(word offset) for each id operand whose definition the
// instruction depends on, never past the instruction's end.
template <typename Visit>
void forEachDependencyOperand(const uint32_t* instruction, uint32_t wordCount, Visit&& visit) {
    const OperandLayout layout = operandLayout(opcodeOf(instruction[0]));
    uint32_t offset = layout.first;
    uint32_t visited = 0;
    while (offset < wordCount && (layout.count == OperandLayout::All || visited < layout.count)) {
        if (visited == layout.literalAfter) {
            if (layout.literalIsString) {
                // A string ends with the word holding its nul byte.
                while (offset < wordCount) {
                    const uint32_t word = instruction[offset++];
                    if ((word & 0xFF) == 0 || (word & 0xFF00) == 0 || (word & 0xFF0000) == 0 ||
                        (word & 0xFF000000) == 0) {
                        break;
                    }
                }
            } else {
                ++offset;
            }
            if (offset >= wordCount) {
                break;
            }
        }
        visit(offset);
        ++visited;
        offset += layout.stride;
    }
}

// Calls visit(word offset) for each label the instruction names as a branch
// target or merge block.
template <typename Visit>
void forEachBranchTarget(const uint32_t* instruction, uint32_t wordCount, Visit&& visit) {
    switch (opcodeOf(instruction[0])) {
    case SpvOpLoopMerge:
        visit(1);
        visit(2);
        break;
    case SpvOpSelectionMerge:
    case SpvOpBranch:
        visit(1);
        break;
    case SpvOpBranchConditional:
        visit(2);
        visit(3);
        break;
    case SpvOpSwitch:
        visit(2);
        for (uint32_t offset = 4; offset < wordCount; offset += 2) {
            visit(offset);
        }
        break;
    default:
        break;
    }
}

} // namespace spvspec
