// Runs the zip file-system fuzz target briefly on mutations of its seed
// archives: flipped bits, fields overwritten with extreme values, cut and
// repeated regions.
#include "fuzz_corpus.hpp"
#include "fuzz_mutation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

extern "C" int ZipFileSystemFuzzOneInput(const uint8_t* data, std::size_t size);

TEST(ZipFileSystemFuzz, MutatedArchivesStayInsideTheirFile) {
    const std::vector<std::vector<uint8_t>> seeds = lantern_test::readCorpus(LANTERN_ZIP_FUZZ_CORPUS);
    ASSERT_GE(seeds.size(), 3u);
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(ZipFileSystemFuzzOneInput(seed.data(), seed.size()), 0);
    }
    std::mt19937 random(2027);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + int(random() % 4);
        for (int i = 0; i < mutations; i++) {
            lantern_test::mutate(input, random);
        }
        ASSERT_EQ(ZipFileSystemFuzzOneInput(input.data(), input.size()), 0);
    }
    testing::internal::GetCapturedStderr();
}
