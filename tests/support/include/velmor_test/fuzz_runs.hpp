// The bounded fuzz runs in the tests: a test program links one fuzz target
// and runs it on its seed corpus (every file of the corpus folder, in name
// order), each seed changed by one to four mutations, for a fixed number of
// rounds from a fixed random seed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace velmor_test {

inline std::vector<std::vector<uint8_t>> read_fuzz_corpus(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// `mutate` changes an input in place: void(std::vector<uint8_t>&, std::mt19937&).
template <typename Mutate>
void run_fuzz_target_on_mutated_corpus(const std::filesystem::path& corpus, int rounds, uint32_t random_seed,
                                       Mutate mutate) {
    const std::vector<std::vector<uint8_t>> seeds = read_fuzz_corpus(corpus);
    ASSERT_FALSE(seeds.empty()) << corpus;
    std::mt19937 random(random_seed);
    for (int round = 0; round < rounds; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; i++) {
            mutate(input, random);
        }
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}

} // namespace velmor_test
