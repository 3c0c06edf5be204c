// Runs the texture-pack database fuzz target briefly on mutations of its
// seed documents.
#include "fuzz_corpus.hpp"
#include "fuzz_mutation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// Passes each seed document to the fuzz entry point as it is, then 20000 copies of randomly picked
// seeds with one to three mutations applied. A result other than 0 ends the test at once.
extern "C" int ReplacementDatabaseFuzzOneInput(const uint8_t* data, std::size_t size);

TEST(ReplacementDatabaseFuzz, MutatedDatabasesReadResolveAndWriteBack) {
    const std::vector<std::vector<uint8_t>> seeds = lantern_test::readCorpus(LANTERN_DATABASE_FUZZ_CORPUS);
    // Stops here on an empty corpus, where the modulo by seeds.size() below would divide by zero.
    ASSERT_GE(seeds.size(), 3u);
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(ReplacementDatabaseFuzzOneInput(seed.data(), seed.size()), 0);
    }
    std::mt19937 random(2029);
    for (int round = 0; round < 20000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + int(random() % 3);
        for (int i = 0; i < mutations; i++) {
            lantern_test::mutate(input, random);
        }
        ASSERT_EQ(ReplacementDatabaseFuzzOneInput(input.data(), input.size()), 0);
    }
}
