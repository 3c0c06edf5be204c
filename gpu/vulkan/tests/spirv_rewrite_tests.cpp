/*
 * Runs two SPIR-V rewrites, one that strips descriptor indexing and one that shortens image
 * arrays, over compiled shader blobs and hand-built word streams. The helpers split a module into
 * instructions so that tests can compare capabilities, decorations and array lengths before and
 * after. Rewritten shader blobs also go through the spirv-val program, which has to be on the
 * path.
 */
#include "gpu/vulkan/spirv_rewrite.hpp"

#include "velmor_shaders/GatherCS.hpp"
#include "velmor_shaders/TextureArraysPS.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace gpu {
namespace {

constexpr uint32_t opCapability = 17;
constexpr uint32_t opExtension = 10;
constexpr uint32_t opDecorate = 71;
constexpr uint32_t opTypeArray = 28;
constexpr uint32_t opConstant = 43;

struct Instruction {
    uint32_t opcode;
    std::vector<uint32_t> operands;
};

// Skips the five header words. An instruction's first word holds its length in words, itself
// included, in the upper half and its opcode in the lower: 0x00020011 is opcode 17 with one
// operand. The module must be well formed, since a zero length would never advance.
std::vector<Instruction> instructions(const std::vector<uint32_t>& words) {
    std::vector<Instruction> result;
    for (size_t position = 5; position < words.size();) {
        const uint32_t count = words[position] >> 16;
        result.push_back({words[position] & 0xFFFF, {words.begin() + position + 1, words.begin() + position + count}});
        position += count;
    }
    return result;
}

bool hasCapability(const std::vector<uint32_t>& words, uint32_t capability) {
    for (const Instruction& instruction : instructions(words)) {
        if (instruction.opcode == opCapability && instruction.operands[0] == capability)
            return true;
    }
    return false;
}

size_t countOpcode(const std::vector<uint32_t>& words, uint32_t opcode) {
    size_t count = 0;
    for (const Instruction& instruction : instructions(words))
        count += instruction.opcode == opcode ? 1 : 0;
    return count;
}

// The rewritten module must still be valid SPIR-V for the Vulkan version the
// device runs.
bool spirvValid(const std::vector<uint32_t>& words) {
    // mkstemp writes the chosen name into this array, so it cannot be a literal.
    char path[] = "/tmp/velmor_spirv_XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0)
        return false;
    FILE* file = fdopen(descriptor, "wb");
    std::fwrite(words.data(), 4, words.size(), file);
    // Closing flushes the words to the file before the validator reads it, and closes the
    // descriptor too.
    std::fclose(file);
    const int status = std::system((std::string("spirv-val --target-env vulkan1.2 ") + path).c_str());
    std::remove(path);
    return status == 0;
}

std::vector<uint32_t> blob(const uint32_t* words, uint64_t size) {
    // The blob sizes count bytes, the vector counts words.
    return std::vector<uint32_t>(words, words + size / 4);
}

TEST(SpirvRewrite, DropsOnlyTheNonUniformParts) {
    const std::vector<uint32_t> original = blob(GatherCSBlobSPIRV, GatherCSBlobSPIRV_size);
    ASSERT_TRUE(hasCapability(original, 5301));
    ASSERT_TRUE(hasCapability(original, 5302));

    const std::vector<uint32_t> rewritten = withoutDescriptorIndexing(original.data(), original.size() * 4);
    EXPECT_FALSE(hasCapability(rewritten, 5301));
    EXPECT_TRUE(hasCapability(rewritten, 5302));
    for (const Instruction& instruction : instructions(rewritten)) {
        // OpDecorate's operands start with the target id, then the decoration.
        if (instruction.opcode == opDecorate) {
            EXPECT_NE(instruction.operands[1], 5300u);
        }
    }
    // Word 3 is the id bound; removing instructions needs no new ids.
    EXPECT_EQ(rewritten[3], original[3]);
    EXPECT_TRUE(spirvValid(rewritten));
}

TEST(SpirvRewrite, KeepsOtherExtensions) {
    // Header, then OpExtension "SPV_EXT_descriptor_indexing" and OpExtension
    // "SPV_KHR_other_thing_x".
    std::vector<uint32_t> words = {0x07230203, 0x00010000, 0, 10, 0};
    auto addExtension = [&](const std::string& name) {
        // A SPIR-V string ends in a zero byte and fills whole words: 27 characters take 7 words,
        // and 32 take 9, the last one all zero.
        std::vector<uint32_t> literal((name.size() + 4) / 4, 0);
        std::memcpy(literal.data(), name.data(), name.size());
        words.push_back(static_cast<uint32_t>((literal.size() + 1) << 16) | opExtension);
        words.insert(words.end(), literal.begin(), literal.end());
    };
    addExtension("SPV_EXT_descriptor_indexing");
    // Starts with the dropped name, so comparing only a prefix would lose this one as well.
    addExtension("SPV_EXT_descriptor_indexing_more");
    addExtension("SPV_KHR_storage_buffer");
    const std::vector<uint32_t> rewritten = withoutDescriptorIndexing(words.data(), words.size() * 4);
    EXPECT_EQ(countOpcode(rewritten, opExtension), 2u);
}

TEST(SpirvRewrite, BrokenStreamsAreLeftAlone) {
    // The capability that would be dropped comes before the broken instruction, yet the whole
    // stream must come back unchanged, not half rewritten. Here the broken length is 0; in
    // pastEnd, 9 words are claimed where one is left.
    const std::vector<uint32_t> zeroCount = {0x07230203, 0x00010000, 0, 10, 0, (2u << 16) | opCapability, 5301, 0, 1};
    EXPECT_EQ(withoutDescriptorIndexing(zeroCount.data(), zeroCount.size() * 4), zeroCount);
    const std::vector<uint32_t> pastEnd = {0x07230203, 0x00010000,    0, 10, 0, (2u << 16) | opCapability,
                                           5301,       (9u << 16) | 5};
    EXPECT_EQ(withoutDescriptorIndexing(pastEnd.data(), pastEnd.size() * 4), pastEnd);
    EXPECT_EQ(withShortTextureArrays(pastEnd, 1024, 64), pastEnd);
    // Trailing bytes that make no whole word are dropped.
    const std::vector<uint32_t> tiny = {0x07230203, 0x00010000};
    EXPECT_EQ(withoutDescriptorIndexing(tiny.data(), 9), tiny);
}

TEST(SpirvRewrite, ShortensBoundless1DAnd2DImageArrays) {
    const std::vector<uint32_t> original = blob(TextureArraysPSBlobSPIRV, TextureArraysPSBlobSPIRV_size);
    const std::vector<uint32_t> stripped = withoutDescriptorIndexing(original.data(), original.size() * 4);
    const std::vector<uint32_t> shortened = withShortTextureArrays(stripped, 1024, 64);

    // Each new length, 1024 and 64, is a constant with an id of its own, so the bound grows by 2.
    EXPECT_EQ(shortened[3], stripped[3] + 2);
    EXPECT_EQ(countOpcode(shortened, opConstant), countOpcode(stripped, opConstant) + 2);
    std::vector<uint32_t> lengths;
    std::unordered_map<uint32_t, uint32_t> constantValues;
    // One pass is enough because SPIR-V defines a constant before the array type that names it;
    // at() throws if the length is not known yet.
    for (const Instruction& instruction : instructions(shortened)) {
        if (instruction.opcode == opConstant)
            constantValues[instruction.operands[1]] = instruction.operands[2];
        if (instruction.opcode == opTypeArray)
            lengths.push_back(constantValues.at(instruction.operands[2]));
    }
    std::sort(lengths.begin(), lengths.end());
    // 2D and 1D arrays shrink; the 4096 array and the 3D array stay.
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 1024u), lengths.end());
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 64u), lengths.end());
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 4096u), lengths.end());
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 8192u), lengths.end());
    EXPECT_TRUE(spirvValid(shortened));

    // A 2D size of 0, which chooseTextureArraySizes gives when arrays do not fit, turns the
    // rewrite off.
    EXPECT_EQ(withShortTextureArrays(stripped, 0, 64), stripped);
}

} // namespace
} // namespace gpu
