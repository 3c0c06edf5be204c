#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spvspec {

// Marks an absent index or id, and every word the optimiser removes.
constexpr uint32_t None = 0xFFFFFFFF;

struct Instruction {
    uint32_t wordIndex = 0;
    uint32_t adjacentListIndex = None;
};

struct Result {
    uint32_t instructionIndex = None;
};

// Kept sorted by specId and looked up by search: a SpecId literal may be any
// 32-bit value, and an array indexed by it would let one damaged decoration
// ask for gigabytes.
struct Specialization {
    uint32_t specId = 0;
    uint32_t constantInstructionIndex = None;
    uint32_t decorationInstructionIndex = None;
};

struct Decoration {
    uint32_t instructionIndex = None;
};

struct Phi {
    uint32_t instructionIndex = None;
};

struct InstructionSort {
    uint32_t instructionIndex = 0;
    uint32_t instructionLevel = 0;
};

struct ListNode {
    uint32_t instructionIndex = None;
    uint32_t nextListIndex = None;
};

// A SPIR-V module parsed once into instructions, the ids they define and a
// dependency graph in topological order, so that specialising it many times
// costs no graph work. The module's words are not copied: they must outlive
// the shader, and must be 4-byte aligned.
struct Shader {
    const uint32_t* words = nullptr;
    size_t wordCount = 0;
    std::vector<Instruction> instructions;
    std::vector<uint32_t> instructionInDegrees;
    std::vector<uint32_t> instructionOutDegrees;
    std::vector<uint32_t> instructionOrder;
    std::vector<Result> results;
    std::vector<Specialization> specializations;
    std::vector<Decoration> decorations;
    std::vector<Phi> phis;
    std::vector<ListNode> listNodes;
    // A folded OpSwitch needs an integer id as its selector: the first
    // integer OpConstant of the module.
    uint32_t switchReplacementId = None;

    Shader() = default;
    Shader(const void* data, size_t size);

    bool parse(const void* data, size_t size);
    void clear();

    // Pushes an edge to the instruction onto the list whose head is
    // listIndex; returns the new head.
    uint32_t addToList(uint32_t instructionIndex, uint32_t listIndex);

    uint32_t idBound() const { return static_cast<uint32_t>(results.size()); }
    const Specialization* findSpecialization(uint32_t specId) const;

private:
    bool parseWords(const void* data, size_t size);
    bool process();
    bool sort();
    void addEdge(uint32_t fromInstruction, uint32_t toInstruction);
    bool ordersInstruction(uint32_t from, uint32_t to) const;
};

} // namespace spvspec
