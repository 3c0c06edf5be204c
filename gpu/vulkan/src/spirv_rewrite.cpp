/*
 * Rewrites SPIR-V modules for devices with fewer descriptor features: one pass removes
 * descriptor-indexing declarations, the other shortens large texture arrays. Both copy the header
 * and then walk the instructions, whose first word holds the length in words in its high half and
 * the opcode in its low half. Instructions are copied, dropped or replaced on the way into a new
 * vector; the input is never changed. A malformed length makes either pass return the module as it
 * came.
 */
#include "gpu/vulkan/spirv_rewrite.hpp"

#include <cstring>
#include <unordered_map>

namespace gpu {

namespace {

constexpr uint32_t headerWords = 5;
constexpr uint32_t opExtension = 10;
constexpr uint32_t opCapability = 17;
constexpr uint32_t opTypeImage = 25;
constexpr uint32_t opTypeArray = 28;
constexpr uint32_t opConstant = 43;
constexpr uint32_t opDecorate = 71;
constexpr uint32_t capabilityShaderNonUniform = 5301;
// SPIR-V numbers the non-uniform array indexing capabilities without gaps, so two bounds cover
// them. RuntimeDescriptorArray and the dynamic indexing ones lie below the range and are kept.
constexpr uint32_t firstArrayNonUniformCapability = 5306;
constexpr uint32_t lastArrayNonUniformCapability = 5312;
constexpr uint32_t decorationNonUniform = 5300;
// Only arrays of exactly this length are shortened; other lengths pass through untouched.
constexpr uint32_t boundlessLength = 8192;
// Both dimension values also index replacementIds, which has two entries.
constexpr uint32_t dim1D = 0;
constexpr uint32_t dim2D = 1;
constexpr char descriptorIndexingExtension[] = "SPV_EXT_descriptor_indexing";

bool isDescriptorIndexingExtension(const uint32_t* instruction, uint32_t wordCount) {
    const size_t literalBytes = static_cast<size_t>(wordCount - 1) * 4;
    char literal[64] = {};
    // Keeps the copy inside the buffer; a literal this long cannot be the wanted name anyway.
    if (literalBytes > sizeof(literal))
        return false;
    std::memcpy(literal, instruction + 1, literalBytes);
    // The literal is padded with zeros to whole words, so compare the padded
    // forms: only the exact name matches.
    char expected[64] = {};
    std::memcpy(expected, descriptorIndexingExtension, sizeof(descriptorIndexingExtension));
    // The length test rejects a cut-off name: a lone word "SPV_" would pass the memcmp over its 4
    // bytes. The full name takes 27 characters plus the terminator, which is 28 bytes or 7 words.
    return std::memcmp(literal, expected, literalBytes) == 0 && literalBytes >= sizeof(descriptorIndexingExtension);
}

bool dropForDescriptorIndexing(const uint32_t* instruction, uint32_t opcode, uint32_t wordCount) {
    if (opcode == opCapability && wordCount == 2) {
        const uint32_t capability = instruction[1];
        return capability == capabilityShaderNonUniform ||
               (capability >= firstArrayNonUniformCapability && capability <= lastArrayNonUniformCapability);
    }
    if (opcode == opExtension)
        return isDescriptorIndexingExtension(instruction, wordCount);
    // NonUniform has no operands, so its decoration is exactly three words: opcode, target and
    // decoration. Longer decorations carry operands and are something else.
    if (opcode == opDecorate && wordCount == 3)
        return instruction[2] == decorationNonUniform;
    return false;
}

} // namespace

std::vector<uint32_t> withoutDescriptorIndexing(const uint32_t* words, uint64_t byteSize) {
    const size_t wordCount = static_cast<size_t>(byteSize / 4);
    const std::vector<uint32_t> unchanged(words, words + wordCount);
    // A module needs the five header words and at least one instruction word, 24 bytes in all.
    if (byteSize < 24)
        return unchanged;

    std::vector<uint32_t> output(words, words + headerWords);
    size_t position = headerWords;
    while (position < wordCount) {
        const uint32_t instructionWords = words[position] >> 16;
        const uint32_t opcode = words[position] & 0xFFFF;
        // A zero length would keep the loop in place forever, and one past the end would read
        // beyond the module.
        if (instructionWords == 0 || position + instructionWords > wordCount)
            return unchanged;
        const uint32_t* instruction = words + position;
        if (!dropForDescriptorIndexing(instruction, opcode, instructionWords))
            output.insert(output.end(), instruction, instruction + instructionWords);
        position += instructionWords;
    }
    return output;
}

// Gives 1D and 2D image arrays of the marker length new lengths, such as those from
// chooseTextureArraySizes. With an id bound of 100 and sizes 60 and 15, a 1D array met first gets
// constant 100 with value 15, a 2D array then gets 101 with value 60, and the bound becomes 102. A
// 2D size of 0 turns the rewrite off.
std::vector<uint32_t> withShortTextureArrays(const std::vector<uint32_t>& words, uint32_t textureArraySize2D,
                                             uint32_t textureArraySizeTMEM) {
    if (textureArraySize2D == 0 || words.size() < headerWords)
        return words;

    struct Constant {
        uint32_t type;
        uint32_t value;
    };
    // One pass is enough because SPIR-V defines constants and types before they are used, so both
    // maps already hold what an array refers to.
    std::unordered_map<uint32_t, Constant> constants;
    std::unordered_map<uint32_t, uint32_t> imageDims;
    // 0 is never a valid SPIR-V id, so it marks a replacement constant not made yet.
    uint32_t replacementIds[2] = {0, 0};
    // The header's fourth word is the id bound; every id in use is below it, which makes it the
    // first free one.
    uint32_t nextId = words[3];

    std::vector<uint32_t> output(words.begin(), words.begin() + headerWords);
    size_t position = headerWords;
    while (position < words.size()) {
        const uint32_t instructionWords = words[position] >> 16;
        const uint32_t opcode = words[position] & 0xFFFF;
        if (instructionWords == 0 || position + instructionWords > words.size())
            return words;
        const uint32_t* instruction = words.data() + position;
        position += instructionWords;

        // Four words means a single-word value; a 64-bit constant takes five and is not recorded.
        if (opcode == opConstant && instructionWords == 4)
            constants[instruction[2]] = {instruction[1], instruction[3]};
        else if (opcode == opTypeImage && instructionWords >= 4)
            imageDims[instruction[1]] = instruction[3];

        if (opcode == opTypeArray && instructionWords == 4) {
            const auto image = imageDims.find(instruction[2]);
            const auto length = constants.find(instruction[3]);
            if (image != imageDims.end() && (image->second == dim1D || image->second == dim2D) &&
                length != constants.end() && length->second.value == boundlessLength) {
                const uint32_t dim = image->second;
                // The new constant goes in just before the first array that needs it and serves
                // later arrays of the same dimension. The old constant stays, as other
                // instructions may still use it.
                if (replacementIds[dim] == 0) {
                    replacementIds[dim] = nextId++;
                    const uint32_t size = dim == dim1D ? textureArraySizeTMEM : textureArraySize2D;
                    output.insert(output.end(),
                                  {(4u << 16) | opConstant, length->second.type, replacementIds[dim], size});
                }
                output.insert(output.end(),
                              {(4u << 16) | opTypeArray, instruction[1], instruction[2], replacementIds[dim]});
                // Skips the copy below, which would define the array's id a second time.
                continue;
            }
        }
        output.insert(output.end(), instruction, instruction + instructionWords);
    }
    // The bound must exceed every id in the module, including the added constants; with none
    // added, it keeps its old value.
    output[3] = nextId;
    return output;
}

} // namespace gpu
