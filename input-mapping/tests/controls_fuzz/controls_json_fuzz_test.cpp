// Runs the controls file loader's fuzz target briefly on mutations of its
// seed corpus, so every build (and the sanitizer build) exercises it.
#include <velmor_test/fuzz_corpus.hpp>
#include <velmor_test/json_mutation.hpp>

#include <gtest/gtest.h>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

TEST(ControlsJsonFuzz, MutatedControlsFilesLoadOrFallBackCleanly) {
    const auto seeds = velmor_test::read_fuzz_corpus(FUZZ_CORPUS);
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(3141);
    for (int round = 0; round < 1500; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; i++) {
            velmor_test::mutate_json(input, random);
        }
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}
