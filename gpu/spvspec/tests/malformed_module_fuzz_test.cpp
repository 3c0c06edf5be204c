#include "spirv_test_support.hpp"

#include <gtest/gtest.h>

#include <random>

namespace {

// Damages the fixtures at random, in the ways real damage looks (flipped
// bits, words replaced by ids near the bound, word counts, truncation), and
// feeds them to the parser and the optimiser. Under the sanitizers any read
// outside the module or the tables fails the test; otherwise each step must
// simply succeed or report an error.
TEST(MalformedModules, RandomDamageNeverReadsOutOfBounds) {
    constexpr int mutationsPerFixture = 1500;
    const char* fixtures[] = {"nested_branches.spv", "loop_phi.spv", "unused_functions.spv", "material.frag.spv",
                              "fullscreen.vert.spv"};
    std::mt19937 random(20261216);
    auto below = [&](size_t limit) { return size_t(std::uniform_int_distribution<size_t>(0, limit - 1)(random)); };

    testing::internal::CaptureStderr();
    int parsed = 0;
    for (const char* name : fixtures) {
        const std::vector<uint32_t> original = spvspec_test::readFixture(name);
        const uint32_t bound = original[3];
        const uint32_t interesting[] = {0, 1, 2, bound - 1, bound, bound + 1, 0xFFFFFFFF, 0x7FFFFFFF, 0x10000};
        for (int iteration = 0; iteration < mutationsPerFixture; iteration++) {
            std::vector<uint32_t> words = original;
            size_t byteSize = words.size() * 4;
            const int damages = 1 + int(below(3));
            for (int damage = 0; damage < damages; damage++) {
                const size_t at = 5 + below(words.size() - 5);
                switch (below(5)) {
                case 0:
                    words[at] ^= 1u << below(32);
                    break;
                case 1:
                    words[at] = interesting[below(std::size(interesting))];
                    break;
                case 2:
                    words[at] = (uint32_t(below(12)) << 16) | (words[at] & 0xFFFF);
                    break;
                case 3:
                    words[below(5)] ^= 1u << below(32);
                    break;
                default:
                    byteSize = below(byteSize + 1);
                    break;
                }
            }

            spvspec::Shader shader;
            if (!shader.parse(words.data(), byteSize)) {
                continue;
            }
            parsed++;
            std::vector<spvspec::SpecConstant> values;
            for (uint32_t id = 0; id < 6; id++) {
                values.push_back({id, {uint32_t(below(2) ? below(4) : random())}});
            }
            std::vector<uint8_t> output;
            spvspec::Options options;
            options.removeDeadCode = below(4) != 0;
            spvspec::Optimizer::run(shader, values.data(), uint32_t(values.size()), output, options);
            EXPECT_LE(output.size(), byteSize);
        }
    }
    testing::internal::GetCapturedStderr();
    // Many damaged modules still parse; the optimiser must have seen a good
    // share of them.
    EXPECT_GT(parsed, mutationsPerFixture / 4);
}

} // namespace
