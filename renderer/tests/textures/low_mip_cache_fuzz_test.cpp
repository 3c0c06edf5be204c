// Runs the low-mip cache reader's fuzz target briefly on mutations of its
// seed files.
#include "fuzz_corpus.hpp"
#include "fuzz_mutation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// Runs each seed file through the fuzz entry point unchanged, then 20000 inputs made by applying
// one to three mutations to a copy of a randomly picked seed. The entry point has to return 0 for
// each of them.
extern "C" int LowMipCacheFuzzOneInput(const uint8_t* data, std::size_t size);

TEST(LowMipCacheFuzz, MutatedFilesKeepEveryLevelInside) {
    const std::vector<std::vector<uint8_t>> seeds = lantern_test::readCorpus(LANTERN_LOW_MIP_FUZZ_CORPUS);
    ASSERT_GE(seeds.size(), 3u);
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(LowMipCacheFuzzOneInput(seed.data(), seed.size()), 0);
    }
    // The constant generator seed starts each run from the same random state.
    std::mt19937 random(2033);
    for (int round = 0; round < 20000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + int(random() % 3);
        for (int i = 0; i < mutations; i++) {
            lantern_test::mutate(input, random);
        }
        ASSERT_EQ(LowMipCacheFuzzOneInput(input.data(), input.size()), 0);
    }
}
