// Runs the DDS reader's fuzz target briefly on mutations of its seed files.
#include "fuzz_corpus.hpp"
#include "fuzz_mutation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// Declared here by hand with C linkage, so the signature has to match the fuzz target's
// definition.
extern "C" int DDSFuzzOneInput(const uint8_t* data, std::size_t size);

TEST(DDSFuzz, MutatedFilesReadOnlyTheirOwnBytes) {
    const std::vector<std::vector<uint8_t>> seeds = lantern_test::readCorpus(LANTERN_DDS_FUZZ_CORPUS);
    // Also keeps the modulo below from dividing by zero when no seed file is found.
    ASSERT_GE(seeds.size(), 3u);
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(DDSFuzzOneInput(seed.data(), seed.size()), 0);
    }
    // The fixed seed makes each run try the same inputs, so a failure can be repeated.
    std::mt19937 random(2031);
    for (int round = 0; round < 20000; round++) {
        // A copy, so mutations do not pile up in the seeds.
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + int(random() % 3);
        for (int i = 0; i < mutations; i++) {
            lantern_test::mutate(input, random);
        }
        ASSERT_EQ(DDSFuzzOneInput(input.data(), input.size()), 0);
    }
}
