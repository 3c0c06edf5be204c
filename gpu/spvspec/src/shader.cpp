/*
 * Turns a SPIR-V module into a graph of its instructions and an order in which each one follows
 * what it depends on. parse() runs three stages that build on each other: parseWords() splits the
 * words into instructions and records which one defines each id, process() resolves operands into
 * edges, and sort() orders the graph. A stage that fails prints to stderr and returns false, which
 * skips the later ones. Edges live in one shared node array, linked by index from each
 * instruction. The module's words are referenced and not copied, so the caller's buffer must
 * outlive any use of the Shader.
 */
#include <spvspec/shader.hpp>

#include "opcodes.hpp"

#include <spirv_opnames/spirv_opnames.hpp>

#include <algorithm>
#include <cstdio>

namespace spvspec {

namespace {

constexpr uint32_t headerWordCount = 5;
// The header packs a version as major in bits 16 to 23 and minor in bits 8 to 15, so 1.6 is
// 0x10600 and a plain integer comparison orders versions.
constexpr uint32_t maximumVersion = 0x10600;
// The largest id bound SPIR-V allows; a damaged header must not make the
// parser size its tables for billions of ids.
constexpr uint32_t maximumIdBound = 0x3FFFFF;

const char* nameOf(uint32_t opcode) { return spirv_opnames::SpvOpToString(opcode); }

} // namespace

Shader::Shader(const void* data, size_t size) { parse(data, size); }

// Clearing first lets one object be parsed again. After a failure the tables keep what was
// gathered up to that point, so they are only meaningful when this returns true.
bool Shader::parse(const void* data, size_t size) {
    clear();
    return parseWords(data, size) && process() && sort();
}

void Shader::clear() {
    words = nullptr;
    wordCount = 0;
    instructions.clear();
    instructionInDegrees.clear();
    instructionOutDegrees.clear();
    instructionOrder.clear();
    results.clear();
    specializations.clear();
    decorations.clear();
    phis.clear();
    listNodes.clear();
    switchReplacementId = None;
}

// Returns the index of the new node, whose link is the given list head, so the list grows at its
// front. Indices stay valid when the array reallocates, where pointers would not.
uint32_t Shader::addToList(uint32_t instructionIndex, uint32_t listIndex) {
    listNodes.push_back({instructionIndex, listIndex});
    return static_cast<uint32_t>(listNodes.size() - 1);
}

// The newest edge becomes the head. Adding edges to 7 and then 9 on an empty graph stores nodes
// {7, None} and {9, 0} with the head at 1, so a walk meets 9 before 7.
void Shader::addEdge(uint32_t fromInstruction, uint32_t toInstruction) {
    Instruction& from = instructions[fromInstruction];
    from.adjacentListIndex = addToList(toInstruction, from.adjacentListIndex);
}

// The binary search relies on process() having sorted the entries by specId with one entry for
// each. Returns null when no entry has the id; the pointer refers into the vector and is invalid
// after the next parse.
const Specialization* Shader::findSpecialization(uint32_t specId) const {
    auto found = std::lower_bound(specializations.begin(), specializations.end(), specId,
                                  [](const Specialization& entry, uint32_t id) { return entry.specId < id; });
    if (found == specializations.end() || found->specId != specId) {
        return nullptr;
    }
    return &*found;
}

bool Shader::parseWords(const void* data, size_t size) {
    if (size < headerWordCount * sizeof(uint32_t)) {
        fprintf(stderr, "Not enough words in SPIR-V.\n");
        return false;
    }
    words = static_cast<const uint32_t*>(data);
    // Trailing bytes that don't fill a word are dropped: 23 bytes count as 5 words.
    wordCount = size / sizeof(uint32_t);
    // The words are read in host byte order, so a module of the opposite endianness is rejected
    // here too.
    if (words[0] != SpvMagicNumber) {
        fprintf(stderr, "Invalid SPIR-V Magic Number on header.\n");
        return false;
    }
    if (words[1] > maximumVersion) {
        fprintf(stderr, "SPIR-V Version is too new for the library. Max version for the library is 0x%X.\n",
                maximumVersion);
        return false;
    }
    const uint32_t bound = words[3];
    if (bound > maximumIdBound) {
        fprintf(stderr, "SPIR-V Parsing error. Id bound %u is above the limit 0x%X.\n", bound, maximumIdBound);
        return false;
    }

    // Every instruction and every edge takes at least one word, so the word
    // count caps both tables however large the bound claims to be.
    const size_t expected = std::min<size_t>(bound, wordCount);
    instructions.reserve(expected);
    listNodes.reserve(expected);
    // The table is indexed directly by id, so ids run from 0 to bound - 1 and each lookup must
    // check the bound first.
    results.assign(bound, Result{});

    size_t wordIndex = headerWordCount;
    while (wordIndex < wordCount) {
        const uint32_t opcode = opcodeOf(words[wordIndex]);
        const uint32_t count = wordCountOf(words[wordIndex]);
        // A zero count would leave wordIndex where it is and the loop would never end.
        if (count == 0) {
            fprintf(stderr, "SPIR-V Parsing error. %s at word %zu has a word count of 0.\n", nameOf(opcode), wordIndex);
            return false;
        }
        // Compared by subtraction because the loop condition keeps wordIndex below wordCount, so
        // the difference cannot wrap. After this check each word of the instruction may be read.
        if (count > wordCount - wordIndex) {
            fprintf(stderr, "SPIR-V Parsing error. %s at word %zu runs past the end of the module.\n", nameOf(opcode),
                    wordIndex);
            return false;
        }

        // Instructions are numbered in module order. ordersInstruction() relies on this to tell
        // earlier definitions from later ones.
        const uint32_t instructionIndex = static_cast<uint32_t>(instructions.size());
        const ResultLayout layout = resultLayout(opcode);
        if (layout.hasResult) {
            // A result id in word 2 needs a count of at least 3, so a count equal to the result's
            // position is already too short.
            if (count <= layout.resultWord()) {
                fprintf(stderr, "SPIR-V Parsing error. %s at word %zu has too few words.\n", nameOf(opcode), wordIndex);
                return false;
            }
            const uint32_t id = words[wordIndex + layout.resultWord()];
            if (id >= bound) {
                fprintf(stderr, "SPIR-V Parsing error. Invalid Result ID: %u.\n", id);
                return false;
            }
            results[id].instructionIndex = instructionIndex;
        }
        if (opcode == SpvOpDecorate || opcode == SpvOpMemberDecorate) {
            decorations.push_back({instructionIndex});
        } else if (opcode == SpvOpPhi) {
            phis.push_back({instructionIndex});
        }
        // The edge list starts empty. Operands may name ids defined further on, so edges have to
        // wait until the results table is complete.
        instructions.push_back({static_cast<uint32_t>(wordIndex), None});
        wordIndex += count;
    }
    return true;
}

// Edges run from a definition to its user, except for branches, whose edges run from the branch to
// the target label. An operand used twice gives two edges, which sort() counts and releases
// separately.
bool Shader::process() {
    const uint32_t bound = idBound();
    bool hasSwitch = false;

    // Looks up the instruction that defines an id, printing the message for
    // an id beyond the bound, and for one nothing defines either that message
    // (labels and decorated ids) or the one for an invalid result (values).
    enum class Undefined { SameMessage, InvalidResult };
    auto definition = [&](uint32_t id, const char* invalidMessage, uint32_t& instructionIndex,
                          Undefined undefined = Undefined::SameMessage) {
        // The bound is tested before the table is indexed, so an id that is too large never
        // reaches results.
        instructionIndex = id < bound ? results[id].instructionIndex : None;
        if (id >= bound || (instructionIndex == None && undefined == Undefined::SameMessage)) {
            fprintf(stderr, invalidMessage, id);
            return false;
        }
        if (instructionIndex == None) {
            fprintf(stderr, "SPIR-V Parsing error. Result %u is not valid.\n", id);
            return false;
        }
        return true;
    };

    for (uint32_t index = 0; index < instructions.size(); index++) {
        const uint32_t* instruction = words + instructions[index].wordIndex;
        const uint32_t opcode = opcodeOf(instruction[0]);
        const uint32_t count = wordCountOf(instruction[0]);
        if (!isSupported(opcode)) {
            fprintf(stderr, "%s is not supported yet.\n", nameOf(opcode));
            return false;
        }
        // Every later step reads words at fixed places; a phi needs whole
        // (value, parent) pairs.
        if (count < minimumWordCount(opcode) || (opcode == SpvOpPhi && (count - 3) % 2 != 0)) {
            fprintf(stderr, "SPIR-V Parsing error. %s has too few words.\n", nameOf(opcode));
            return false;
        }

        uint32_t definer = None;
        if (resultLayout(opcode).hasResultType) {
            const uint32_t typeId = instruction[1];
            if (!definition(typeId, "SPIR-V Parsing error. Invalid Type ID: %u.\n", definer,
                            Undefined::InvalidResult)) {
                return false;
            }
            addEdge(definer, index);
            const uint32_t typeOpcode = opcodeOf(words[instructions[definer].wordIndex]);
            // Keeps the result id of the first OpConstant of integer type. A switch selector must
            // be an integer, so constants of other types cannot stand in for one.
            if (opcode == SpvOpConstant && switchReplacementId == None && typeOpcode == SpvOpTypeInt) {
                switchReplacementId = instruction[2];
            }
        }

        bool valid = true;
        // The callback cannot stop the walk, so valid makes it skip the remaining operands after
        // the first failure, and only one message is printed.
        forEachDependencyOperand(instruction, count, [&](uint32_t offset) {
            if (valid && (valid = definition(instruction[offset], "SPIR-V Parsing error. Invalid Operand ID: %u.\n",
                                             definer, Undefined::InvalidResult))) {
                addEdge(definer, index);
            }
        });
        if (!valid) {
            return false;
        }

        if (opcode == SpvOpPhi) {
            // Words 3 onwards hold (value, parent) pairs, so parents sit at even offsets: a phi of
            // 7 words has them at 4 and 6.
            for (uint32_t offset = 4; offset < count; offset += 2) {
                if (!definition(instruction[offset], "SPIR-V Parsing error. Invalid Parent ID: %u.\n", definer)) {
                    return false;
                }
                addEdge(definer, index);
            }
        }

        // The edge points from the branch to the label, which places a branch ahead of its targets
        // in the final order.
        forEachBranchTarget(instruction, count, [&](uint32_t offset) {
            if (valid &&
                (valid = definition(instruction[offset], "SPIR-V Parsing error. Invalid Operand ID: %u.\n", definer))) {
                addEdge(index, definer);
            }
        });
        if (!valid) {
            return false;
        }
        hasSwitch = hasSwitch || opcode == SpvOpSwitch;

        if (opcode == SpvOpDecorate && instruction[2] == SpvDecorationSpecId) {
            // The SpecId number is in word 3, which other decorations need not have, so it gets
            // its own length check.
            if (count < 4) {
                fprintf(stderr, "SPIR-V Parsing error. %s has too few words.\n", nameOf(opcode));
                return false;
            }
            if (!definition(instruction[1], "SPIR-V Parsing error. Invalid Operand ID: %u.\n", definer)) {
                return false;
            }
            specializations.push_back({instruction[3], definer, index});
        }
    }

    // Sorted for lookup; where one id is decorated twice, the later
    // decoration holds.
    std::stable_sort(specializations.begin(), specializations.end(),
                     [](const Specialization& a, const Specialization& b) { return a.specId < b.specId; });
    // Running unique over the reversed range keeps the last entry of each run and packs the
    // survivors at the back. For ids 1, 2a, 2b the kept entries are 1 and 2b in the last two
    // places; base() points at the first of them and the erase drops what lies before. The sort
    // must be stable for 2b to be the later decoration.
    auto lastOfEach =
        std::unique(specializations.rbegin(), specializations.rend(),
                    [](const Specialization& a, const Specialization& b) { return a.specId == b.specId; });
    specializations.erase(specializations.begin(), lastOfEach.base());

    if (hasSwitch && switchReplacementId == None) {
        fprintf(stderr, "Unable to find an OpConstantInt to use as replacement for switches. Adding this instruction "
                        "automatically is not supported yet.\n");
        return false;
    }
    return true;
}

// A loop's phi takes a value and a parent label from the end of the loop, both
// defined after the phi. Those edges still count as uses, but ordering by them
// would make every loop a cycle; the value is simply not known yet when the
// phi is resolved.
bool Shader::ordersInstruction(uint32_t from, uint32_t to) const {
    // For a phi at index 20, a value defined at 10 orders it and one defined at 30 does not. Any
    // other instruction is ordered even by a later definition.
    return from < to || opcodeOf(words[instructions[to].wordIndex]) != SpvOpPhi;
}

// Works in two passes: a topological sort proves there is no cycle, then levels derived from it
// give the final order, which depends only on the graph and the module order.
bool Shader::sort() {
    const size_t count = instructions.size();
    instructionInDegrees.assign(count, 0);
    instructionOutDegrees.assign(count, 0);
    std::vector<uint32_t> remaining(count, 0);
    for (uint32_t index = 0; index < count; index++) {
        for (uint32_t node = instructions[index].adjacentListIndex; node != None;
             node = listNodes[node].nextListIndex) {
            const uint32_t target = listNodes[node].instructionIndex;
            instructionOutDegrees[index]++;
            instructionInDegrees[target]++;
            // Counts only the ordering edges, while the two degree tables above count each edge,
            // including those that lead back into a loop's phi.
            remaining[target] += ordersInstruction(index, target);
        }
    }

    std::vector<uint32_t> stack;
    for (uint32_t index = 0; index < count; index++) {
        if (remaining[index] == 0) {
            stack.push_back(index);
        }
    }
    instructionOrder.clear();
    instructionOrder.reserve(count);
    while (!stack.empty()) {
        const uint32_t index = stack.back();
        stack.pop_back();
        instructionOrder.push_back(index);
        for (uint32_t node = instructions[index].adjacentListIndex; node != None;
             node = listNodes[node].nextListIndex) {
            const uint32_t target = listNodes[node].instructionIndex;
            // The filter must match the one used for counting. Decrementing for an edge that was
            // never counted would wrap the unsigned counter or release the target too early.
            if (ordersInstruction(index, target) && --remaining[target] == 0) {
                stack.push_back(target);
            }
        }
    }
    // Instructions on a cycle, and those that depend on them, never reach a count of zero and so
    // are missing from the order.
    if (instructionOrder.size() < count) {
        fprintf(stderr, "Sorting shader failed, possibly due to a cyclic dependency in the instruction graph (possibly "
                        "from loop operations).\n");
        return false;
    }

    std::vector<InstructionSort> levels(count);
    for (uint32_t index = 0; index < count; index++) {
        levels[index].instructionIndex = index;
    }
    // Walking in topological order means a level is final before it is passed on. With edges A to
    // B, B to C and A to C, C ends one above B, whichever of its edges is seen first.
    for (uint32_t index : instructionOrder) {
        for (uint32_t node = instructions[index].adjacentListIndex; node != None;
             node = listNodes[node].nextListIndex) {
            const uint32_t target = listNodes[node].instructionIndex;
            if (!ordersInstruction(index, target)) {
                continue;
            }
            uint32_t& level = levels[target].instructionLevel;
            level = std::max(level, levels[index].instructionLevel + 1);
        }
    }
    // Each ordering edge raises the level by at least one, so sorting by level still puts
    // definitions before their users. Ties fall back to module order, which makes the result
    // unique even though std::sort is not stable.
    std::sort(levels.begin(), levels.end(), [](const InstructionSort& a, const InstructionSort& b) {
        if (a.instructionLevel != b.instructionLevel) {
            return a.instructionLevel < b.instructionLevel;
        }
        return a.instructionIndex < b.instructionIndex;
    });
    for (size_t position = 0; position < count; position++) {
        instructionOrder[position] = levels[position].instructionIndex;
    }
    return true;
}

} // namespace spvspec
