// Runs the display-list fuzz target briefly on mutations of its seed corpus,
// so every test run (and the sanitizer run) exercises malformed lists.
#include "fuzz_corpus.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

// Mutations that keep the command structure recognisable: flipped bits,
// replaced words, an opcode byte swapped in, commands dropped or repeated.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    if (input.size() < 9) {
        input.resize(9);
    }
    const std::size_t commands = (input.size() - 1) / 8;
    const std::size_t command = 1 + 8 * (random() % commands);
    switch (random() % 5) {
    case 0:
        input[1 + random() % (input.size() - 1)] ^= uint8_t(1u << (random() % 8));
        break;
    case 1:
        for (std::size_t i = 0; i < 4; i++) {
            input[command + 4 * (random() % 2) + i] = uint8_t(random());
        }
        break;
    case 2:
        input[command + 3] = uint8_t(random()); // the opcode of w0 in host order
        break;
    case 3:
        input.erase(input.begin() + std::ptrdiff_t(command), input.begin() + std::ptrdiff_t(command + 8));
        break;
    case 4: {
        const std::vector<uint8_t> copy(input.begin() + std::ptrdiff_t(command),
                                        input.begin() + std::ptrdiff_t(command + 8));
        input.insert(input.begin() + std::ptrdiff_t(1 + 8 * (random() % commands)), copy.begin(), copy.end());
        break;
    }
    }
    input[0] = uint8_t(random()); // switches and microcode
}

} // namespace

TEST(DisplayListFuzz, MutatedListsStayInsideTheirMemory) {
    const std::vector<std::vector<uint8_t>> seeds = lantern_test::readCorpus(LANTERN_FUZZ_CORPUS);
    ASSERT_FALSE(seeds.empty());
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);
    }
    std::mt19937 random(2026);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 4000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + int(random() % 6);
        for (int i = 0; i < mutations; i++) {
            mutate(input, random);
        }
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
    testing::internal::GetCapturedStderr();
}
