/*
 * Specialises a parsed module by editing a copy of its words in place and closing the gaps at the
 * end. Constants are patched first, so that the optional dead code pass can fold values and
 * branches in dependency order and release the blocks and values that lose their last use. Phis
 * are then cut to the predecessors that still branch to them, and compaction moves the remaining
 * instructions together. The steps share the output words, where None in an instruction's first
 * word marks it as removed, and per-thread copies of the shader's use counts. The shader itself is
 * only read.
 */
#include <spvspec/optimizer.hpp>

#include "opcodes.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace spvspec {

namespace {

constexpr uint32_t headerWordCount = 5;

// Scratch space for one run, refilled at the start of each and kept per thread so that its memory
// is reused and concurrent runs do not meet.
thread_local std::vector<uint32_t> instructionInDegrees;
thread_local std::vector<uint32_t> instructionOutDegrees;
thread_local std::vector<Resolution> resolutions;

// Instruction indices, word positions and ids stay those of the input throughout the run, because
// nothing moves until optimizerCompact. That is why the shader's tables can be used to address the
// edited words.
struct OptimizerContext {
    const Shader& shader;
    std::vector<uint32_t>& inDegrees;
    std::vector<uint32_t>& outDegrees;
    std::vector<Resolution>& resolutions;
    // The output's bytes seen as words: a byte vector's storage comes from
    // operator new, aligned for any word type, and the project builds without
    // strict aliasing.
    uint32_t* words;

    uint32_t* instructionWords(uint32_t instruction) const {
        return words + shader.instructions[instruction].wordIndex;
    }
    // A removed first word reads as opcode 0xFFFF with a length of 65535 words, so test this
    // before using the length of an instruction.
    bool isRemoved(uint32_t instruction) const { return instructionWords(instruction)[0] == None; }
    uint32_t definingInstruction(uint32_t id) const {
        return id < shader.idBound() ? shader.results[id].instructionIndex : None;
    }
    // Removes an instruction over its whole length in the input, which covers
    // words that a rewrite or a compaction already cut from it.
    void remove(uint32_t instruction) const {
        const uint32_t wordIndex = shader.instructions[instruction].wordIndex;
        std::fill_n(words + wordIndex, wordCountOf(shader.words[wordIndex]), None);
    }
    // Brings back the input's words, not a value written by optimizerPatch. The one caller
    // restores the switch replacement, which is an OpConstant in the input and so is not patched.
    void restore(uint32_t instruction) const {
        const uint32_t wordIndex = shader.instructions[instruction].wordIndex;
        std::copy_n(shader.words + wordIndex, wordCountOf(shader.words[wordIndex]), words + wordIndex);
    }
};

// A function, its parameters and its calls carry the function's body and side
// effects, which a use count cannot see: they go only with their block.
bool keptWithoutUses(uint32_t opcode) {
    return opcode == SpvOpFunction || opcode == SpvOpFunctionParameter || opcode == SpvOpFunctionCall;
}

// Takes one use away for each id on the stack. An instruction whose count falls to zero is removed
// and its operands are pushed in turn, so a whole chain of values can go without recursion. An id
// pushed twice gives back two uses, as for an addition of a value to itself.
void optimizerReduceResultDegrees(OptimizerContext& context, std::vector<uint32_t>& resultStack) {
    while (!resultStack.empty()) {
        const uint32_t id = resultStack.back();
        resultStack.pop_back();
        const uint32_t instruction = context.definingInstruction(id);
        // The count is tested for zero before it is lowered, as an unsigned count would otherwise
        // wrap around to a huge number of uses.
        if (instruction == None || context.isRemoved(instruction) || context.outDegrees[instruction] == 0) {
            continue;
        }
        const uint32_t* words = context.instructionWords(instruction);
        if (--context.outDegrees[instruction] > 0 || keptWithoutUses(opcodeOf(words[0]))) {
            continue;
        }
        // The operands are read before the removal, which overwrites the very words they stand in.
        forEachDependencyOperand(words, wordCountOf(words[0]),
                                 [&](uint32_t offset) { resultStack.push_back(words[offset]); });
        context.remove(instruction);
    }
}

// Takes one reference away from a label and, when that was the last, removes its block. The labels
// named by the removed block's merge and branch instructions are then treated the same way, so a
// region that can no longer be reached goes block by block.
void optimizerReduceLabelDegree(OptimizerContext& context, uint32_t label) {
    thread_local std::vector<uint32_t> labelStack;
    thread_local std::vector<uint32_t> resultStack;
    labelStack.clear();
    resultStack.clear();
    labelStack.push_back(label);

    const uint32_t instructionCount = static_cast<uint32_t>(context.shader.instructions.size());
    while (!labelStack.empty()) {
        const uint32_t labelInstruction = context.definingInstruction(labelStack.back());
        labelStack.pop_back();
        if (labelInstruction == None || context.isRemoved(labelInstruction) ||
            context.inDegrees[labelInstruction] == 0) {
            continue;
        }
        if (--context.inDegrees[labelInstruction] > 0) {
            continue;
        }
        // Nothing reaches the block any more: remove it up to its terminator,
        // releasing the blocks it names and the values it uses.
        for (uint32_t instruction = labelInstruction; instruction < instructionCount; instruction++) {
            if (context.isRemoved(instruction)) {
                continue;
            }
            const uint32_t* words = context.instructionWords(instruction);
            const uint32_t opcode = opcodeOf(words[0]);
            const uint32_t count = wordCountOf(words[0]);
            forEachBranchTarget(words, count, [&](uint32_t offset) { labelStack.push_back(words[offset]); });
            forEachDependencyOperand(words, count, [&](uint32_t offset) { resultStack.push_back(words[offset]); });
            context.remove(instruction);
            if (isBlockTerminator(opcode)) {
                break;
            }
        }
    }
    // Operand uses are collected during the walk and given back only here, once the blocks are
    // gone. An operand defined in a removed block is then skipped as already removed.
    optimizerReduceResultDegrees(context, resultStack);
}

// Whether the block of the parent label still ends in a branch to target.
bool blockBranchesTo(const OptimizerContext& context, uint32_t parentLabel, uint32_t target) {
    const uint32_t parent = context.definingInstruction(parentLabel);
    if (parent == None || context.isRemoved(parent)) {
        return false;
    }
    const uint32_t instructionCount = static_cast<uint32_t>(context.shader.instructions.size());
    for (uint32_t instruction = parent; instruction < instructionCount; instruction++) {
        const uint32_t* words = context.instructionWords(instruction);
        const uint32_t opcode = opcodeOf(words[0]);
        // The words are the edited ones, so a conditional branch folded to one target no longer
        // counts as a predecessor of the other. A folded branch may stand in the slot of its merge
        // instruction, and the removed slot after it is passed over.
        if (words[0] == None || !isBlockTerminator(opcode)) {
            continue;
        }
        bool found = false;
        forEachBranchTarget(words, wordCountOf(words[0]),
                            [&](uint32_t offset) { found = found || words[offset] == target; });
        return found;
    }
    return false;
}

// Drops the value and parent pairs whose parent block is gone or no longer branches to the phi's
// block. Returns false only if no label stands before the phi.
bool optimizerCompactPhi(OptimizerContext& context, uint32_t phi) {
    thread_local std::vector<uint32_t> resultStack;
    resultStack.clear();

    // Searches backwards for the label of the phi's own block. Removed instructions do not read as
    // a label and are stepped over.
    uint32_t labelInstruction = phi;
    while (labelInstruction > 0) {
        labelInstruction--;
        if (opcodeOf(context.instructionWords(labelInstruction)[0]) == SpvOpLabel) {
            break;
        }
    }
    const uint32_t* label = context.instructionWords(labelInstruction);
    if (opcodeOf(label[0]) != SpvOpLabel || wordCountOf(label[0]) < 2) {
        fprintf(stderr, "Unable to find a label before OpPhi.\n");
        return false;
    }
    const uint32_t phiLabel = label[1];

    uint32_t* words = context.instructionWords(phi);
    const uint32_t count = wordCountOf(words[0]);
    // Kept pairs move down in place, and the write position does not pass the read position. With
    // 7 words and the first pair dropped, the second moves from words 5 and 6 to 3 and 4, the
    // length becomes 5 and the last two words become None.
    uint32_t kept = 3;
    for (uint32_t pair = 3; pair + 1 < count; pair += 2) {
        if (blockBranchesTo(context, words[pair + 1], phiLabel)) {
            words[kept] = words[pair];
            words[kept + 1] = words[pair + 1];
            kept += 2;
        } else {
            resultStack.push_back(words[pair]);
        }
    }
    std::fill(words + kept, words + count, None);
    words[0] = (kept << 16) | SpvOpPhi;
    // The new length has to be written before this call, because giving back the values can remove
    // this phi too and then reads its operands by that length.
    optimizerReduceResultDegrees(context, resultStack);
    return true;
}

// The two overloads let comparisons yield 0 or 1. Literals passed here need the u suffix, since a
// plain int converts equally well to either type and the call would be ambiguous.
Resolution constant(uint32_t value) { return {Resolution::Type::Constant, value}; }
Resolution constant(bool value) { return constant(uint32_t(value)); }
constexpr Resolution variable = {Resolution::Type::Variable, 0};

// The resolution of an instruction whose operands are all constants.
Resolution evaluate(const OptimizerContext& context, const uint32_t* words, const Resolution* operands) {
    const uint32_t a = operands[0].value;
    const uint32_t b = operands[1].value;
    const int32_t signedA = int32_t(a);
    const int32_t signedB = int32_t(b);
    switch (opcodeOf(words[0])) {
    case SpvOpConstantTrue:
        return constant(1u);
    case SpvOpConstantFalse:
        return constant(0u);
    case SpvOpConstant: {
        const uint32_t type = context.definingInstruction(words[1]);
        const uint32_t* typeWords = context.instructionWords(type);
        // Only 32-bit integers are folded; floats and other widths count as variable. A
        // specialisation constant that got no value is still an OpSpecConstant and ends in the
        // default case, so nothing that depends on it is folded.
        if (opcodeOf(typeWords[0]) == SpvOpTypeInt && typeWords[2] == 32) {
            return constant(words[3]);
        }
        return variable;
    }
    case SpvOpBitcast:
        return constant(a);
    case SpvOpIAdd:
        return constant(a + b);
    case SpvOpISub:
        return constant(a - b);
    case SpvOpIMul:
        return constant(a * b);
    case SpvOpUDiv:
        return constant(b == 0 ? 0 : a / b);
    case SpvOpSDiv:
        if (b == 0) {
            return constant(0u);
        }
        // The one quotient that overflows wraps back to the dividend.
        if (signedA == INT32_MIN && signedB == -1) {
            return constant(a);
        }
        return constant(uint32_t(signedA / signedB));
    case SpvOpLogicalEqual:
        return constant((a != 0) == (b != 0));
    case SpvOpLogicalNotEqual:
        return constant((a != 0) != (b != 0));
    case SpvOpLogicalOr:
        return constant(a != 0 || b != 0);
    case SpvOpLogicalAnd:
        return constant(a != 0 && b != 0);
    case SpvOpLogicalNot:
        return constant(a == 0);
    case SpvOpSelect:
        return a != 0 ? operands[1] : operands[2];
    case SpvOpIEqual:
        return constant(a == b);
    case SpvOpINotEqual:
        return constant(a != b);
    case SpvOpUGreaterThan:
        return constant(a > b);
    case SpvOpUGreaterThanEqual:
        return constant(a >= b);
    case SpvOpULessThan:
        return constant(a < b);
    case SpvOpULessThanEqual:
        return constant(a <= b);
    case SpvOpSGreaterThan:
        return constant(signedA > signedB);
    case SpvOpSGreaterThanEqual:
        return constant(signedA >= signedB);
    case SpvOpSLessThan:
        return constant(signedA < signedB);
    case SpvOpSLessThanEqual:
        return constant(signedA <= signedB);
    case SpvOpShiftRightLogical:
        // The remainder keeps the count below 32, as C++ leaves larger shifts of a 32-bit value
        // undefined. A count of 33 shifts by 1.
        return constant(a >> (b % 32));
    case SpvOpShiftRightArithmetic:
        return constant(uint32_t(signedA >> (b % 32)));
    case SpvOpShiftLeftLogical:
        return constant(a << (b % 32));
    case SpvOpBitwiseOr:
        return constant(a | b);
    case SpvOpBitwiseXor:
        return constant(a ^ b);
    case SpvOpBitwiseAnd:
        return constant(a & b);
    case SpvOpNot:
        return constant(~a);
    case SpvOpPhi:
        // A value that comes around a loop's back edge is not resolved yet.
        return wordCountOf(words[0]) == 5 && operands[0].type == Resolution::Type::Constant ? operands[0] : variable;
    default:
        return variable;
    }
}

// Records what is known about the instruction's result under its id. One variable operand makes
// the result variable, so even an OpSelect with a constant condition is folded only if both of its
// choices are constants.
bool optimizerResolve(OptimizerContext& context, uint32_t instruction) {
    const uint32_t* words = context.instructionWords(instruction);
    const uint32_t opcode = opcodeOf(words[0]);
    const ResultLayout layout = resultLayout(opcode);

    // Only the first three operands take part in any folding rule.
    Resolution operands[3] = {};
    uint32_t operandCount = 0;
    bool solved = true;
    bool anyVariable = false;
    forEachDependencyOperand(words, wordCountOf(words[0]), [&](uint32_t offset) {
        const Resolution& resolution = context.resolutions[words[offset]];
        // The visiting order puts definitions before their uses, so an unknown operand is an
        // error. Phis are exempt because a loop's back edge names a value that is defined later.
        if (resolution.type == Resolution::Type::Unknown && opcode != SpvOpPhi && solved) {
            fprintf(stderr, "Error in resolution of the operations. Operand %u was not solved.\n", words[offset]);
            solved = false;
        }
        anyVariable = anyVariable || resolution.type == Resolution::Type::Variable;
        if (operandCount < 3) {
            operands[operandCount++] = resolution;
        }
    });
    if (!solved) {
        return false;
    }
    context.resolutions[words[layout.resultWord()]] = anyVariable ? variable : evaluate(context, words, operands);
    return true;
}

// Replaces a branch whose condition is a known constant. Targets not taken lose a reference, which
// may remove their blocks, and the taken label keeps the one it has. A conditional branch becomes
// an OpBranch, while a switch stays an OpSwitch with only a default target, so that its merge
// instruction remains valid.
void optimizerEvaluateTerminator(OptimizerContext& context, uint32_t instruction) {
    thread_local std::vector<uint32_t> resultStack;
    resultStack.clear();

    uint32_t* words = context.instructionWords(instruction);
    const uint32_t opcode = opcodeOf(words[0]);
    const uint32_t count = wordCountOf(words[0]);
    const uint32_t condition = words[1];
    const uint32_t selector = context.resolutions[condition].value;
    const uint32_t endWord = context.shader.instructions[instruction].wordIndex + count;

    uint32_t rewriteInstruction = instruction;
    uint32_t taken = None;
    if (opcode == SpvOpBranchConditional) {
        // Both labels are read before the release below, which can remove this instruction and
        // overwrite its words.
        taken = selector != 0 ? words[2] : words[3];
        optimizerReduceLabelDegree(context, selector != 0 ? words[3] : words[2]);
        const uint32_t previous = instruction - 1;
        // SPIR-V allows OpSelectionMerge only directly before a conditional branch or a switch, so
        // it cannot stay in front of the new OpBranch. Its three words are reused, and the
        // reference to its merge block is given back. A loop merge may precede an OpBranch and is
        // left alone.
        if (instruction > 0 && !context.isRemoved(previous) &&
            opcodeOf(context.instructionWords(previous)[0]) == SpvOpSelectionMerge &&
            context.shader.instructions[previous].wordIndex + 3 == context.shader.instructions[instruction].wordIndex) {
            optimizerReduceLabelDegree(context, context.instructionWords(previous)[1]);
            rewriteInstruction = previous;
        }
    } else {
        // With a selector of 2, cases 1 to A and 2 to B and a default D, the labels A and D each
        // lose a reference and B is taken. If no case matches, the default is taken and keeps its
        // reference.
        for (uint32_t pair = 3; pair + 1 < count; pair += 2) {
            if (words[pair] != selector) {
                optimizerReduceLabelDegree(context, words[pair + 1]);
            } else if (taken == None) {
                taken = words[pair + 1];
            }
        }
        if (taken == None) {
            taken = words[2];
        } else {
            optimizerReduceLabelDegree(context, words[2]);
        }
    }

    // A branch back into its own block can release that block, branch
    // included; what remains of it then is already gone.
    if (context.isRemoved(instruction)) {
        return;
    }

    uint32_t* rewrite = context.instructionWords(rewriteInstruction);
    uint32_t rewriteCount = 0;
    if (opcode == SpvOpBranchConditional) {
        rewrite[rewriteCount++] = (2u << 16) | SpvOpBranch;
        rewrite[rewriteCount++] = taken;
    } else {
        rewrite[rewriteCount++] = (3u << 16) | SpvOpSwitch;
        rewrite[rewriteCount++] = context.shader.switchReplacementId;
        rewrite[rewriteCount++] = taken;
        // The cases just released may have taken the replacement constant with
        // their last use of it; the rewritten switch reads it from now on.
        const uint32_t replacement = context.definingInstruction(context.shader.switchReplacementId);
        if (context.isRemoved(replacement)) {
            context.restore(replacement);
        }
        context.outDegrees[replacement]++;
    }
    // Clears what is left up to the old end. A merge of 3 words and a branch of 4 leave 2 words of
    // OpBranch and 5 of None, so the branch's own slot then reads as removed.
    std::fill(rewrite + rewriteCount, context.words + endWord, None);

    // The condition is given back after the replacement has gained its use, because both can be
    // the same constant. Its count then goes from 1 to 2 and back to 1, and it stays.
    resultStack.push_back(condition);
    optimizerReduceResultDegrees(context, resultStack);
}

// Turns each OpSpecConstant that has a given value into an OpConstant of the same length. Values
// for ids the module does not declare are ignored. The same id given twice fails, since the second
// pass finds an OpConstant, and boolean specialisation constants are refused by the same opcode
// test.
bool optimizerPatch(OptimizerContext& context, const SpecConstant* specConstants, uint32_t specConstantCount) {
    for (uint32_t index = 0; index < specConstantCount; index++) {
        const SpecConstant& specConstant = specConstants[index];
        const Specialization* specialization = context.shader.findSpecialization(specConstant.specId);
        if (specialization == nullptr || specialization->constantInstructionIndex == None) {
            continue;
        }
        uint32_t* words = context.instructionWords(specialization->constantInstructionIndex);
        const uint32_t opcode = opcodeOf(words[0]);
        const uint32_t count = wordCountOf(words[0]);
        if (opcode != SpvOpSpecConstant) {
            fprintf(stderr, "Optimization error. Can't patch opCode %u.\n", opcode);
            return false;
        }
        if (count < 4) {
            fprintf(stderr, "Optimization error. Specialization constant has less words than expected.\n");
            return false;
        }
        // Three words come before the value, so 4 words take one value and a 64-bit constant of 5
        // words takes two. The length test above keeps this subtraction from wrapping.
        if (specConstant.values.size() != count - 3) {
            fprintf(stderr,
                    "Optimization error. Value count for specialization constant %u differs from the expected "
                    "size.\n",
                    specConstant.specId);
            return false;
        }
        words[0] = (count << 16) | SpvOpConstant;
        std::copy(specConstant.values.begin(), specConstant.values.end(), words + 3);
        // The SpecId decoration has to go too, as SPIR-V allows it only on specialisation
        // constants.
        context.remove(specialization->decorationInstructionIndex);
    }
    return true;
}

// Visits instructions in dependency order, so a condition is resolved before the branch that uses
// it. Removal starts only from a folded branch or a dropped phi pair: a value whose use count is
// zero from the start stays unless its block goes.
bool optimizerRemoveDeadCode(OptimizerContext& context) {
    for (uint32_t instruction : context.shader.instructionOrder) {
        if (context.isRemoved(instruction)) {
            continue;
        }
        const uint32_t opcode = opcodeOf(context.instructionWords(instruction)[0]);
        if (resultLayout(opcode).hasResult) {
            // A phi is cut down before it is resolved, because one left with a single constant
            // value can itself be folded.
            if (opcode == SpvOpPhi && !optimizerCompactPhi(context, instruction)) {
                return false;
            }
            // The pairs a phi drops can take the last use of the phi itself.
            if (context.isRemoved(instruction)) {
                continue;
            }
            if (!optimizerResolve(context, instruction)) {
                return false;
            }
        }
        if ((opcode == SpvOpBranchConditional || opcode == SpvOpSwitch) &&
            context.resolutions[context.instructionWords(instruction)[1]].type == Resolution::Type::Constant) {
            optimizerEvaluateTerminator(context, instruction);
        }
    }

    // Decorations wait until the walk is over, since a target may be removed at any point during
    // it. One left behind would refer to an id that is no longer defined.
    for (const Decoration& decoration : context.shader.decorations) {
        if (context.isRemoved(decoration.instructionIndex)) {
            continue;
        }
        const uint32_t target = context.definingInstruction(context.instructionWords(decoration.instructionIndex)[1]);
        if (target != None && context.isRemoved(target)) {
            context.remove(decoration.instructionIndex);
        }
    }
    return true;
}

bool isDebugName(uint32_t opcode) { return opcode == SpvOpSource || opcode == SpvOpName || opcode == SpvOpMemberName; }

// Moves every kept instruction down over the removed words, in input order.
size_t optimizerCompact(const OptimizerContext& context, const Options& options) {
    // Starts after the module's header, which is kept as copied from the input.
    size_t written = headerWordCount;
    for (const Instruction& instruction : context.shader.instructions) {
        const uint32_t first = context.words[instruction.wordIndex];
        const uint32_t count = wordCountOf(first);
        // With dead code removal on, debug names go as well, so none is left for an id that has
        // been removed.
        if (first == None || count == 0 || (options.removeDeadCode && isDebugName(opcodeOf(first)))) {
            continue;
        }
        // Source and destination can overlap, which memmove allows and memcpy does not. The length
        // is the edited one, so words cut from a phi or a branch are left behind.
        std::memmove(context.words + written, context.words + instruction.wordIndex, count * sizeof(uint32_t));
        written += count;
    }
    return written;
}

} // namespace

bool Optimizer::run(const Shader& shader, const SpecConstant* specConstants, uint32_t specConstantCount,
                    std::vector<uint8_t>& output, const Options& options) {
    resolutions.assign(shader.idBound(), Resolution{});
    instructionInDegrees.assign(shader.instructionInDegrees.begin(), shader.instructionInDegrees.end());
    instructionOutDegrees.assign(shader.instructionOutDegrees.begin(), shader.instructionOutDegrees.end());
    output.resize(shader.wordCount * sizeof(uint32_t));
    std::memcpy(output.data(), shader.words, output.size());

    // The context points into the output's storage, so the vector must not grow until the work is
    // done. The last resize below only shrinks it, after compaction has finished with the pointer.
    OptimizerContext context{shader, instructionInDegrees, instructionOutDegrees, resolutions,
                             reinterpret_cast<uint32_t*>(output.data())};
    if (!optimizerPatch(context, specConstants, specConstantCount)) {
        return false;
    }
    if (options.removeDeadCode && !optimizerRemoveDeadCode(context)) {
        return false;
    }
    // Runs with or without dead code removal. After that pass it is still needed, because a branch
    // folded later in the walk, such as a loop's back edge, can cut off a predecessor of a phi
    // that was already visited.
    for (const Phi& phi : shader.phis) {
        if (!context.isRemoved(phi.instructionIndex) && !optimizerCompactPhi(context, phi.instructionIndex)) {
            return false;
        }
    }
    output.resize(optimizerCompact(context, options) * sizeof(uint32_t));
    return true;
}

} // namespace spvspec
