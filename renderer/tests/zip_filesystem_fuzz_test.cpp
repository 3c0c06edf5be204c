// Runs the zip file-system fuzz target briefly on mutations of its seed
// archives: flipped bits, fields overwritten with extreme values, cut and
// repeated regions.
#include "fuzz_corpus.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

extern "C" int ZipFileSystemFuzzOneInput(const uint8_t* data, std::size_t size);

namespace {

// Applies one random change in place. Padding to 8 bytes keeps the modulus below above zero and
// leaves room for four bytes at `at`: with size 8, `at` is 0 to 3.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    if (input.size() < 8) {
        input.resize(8);
    }
    const size_t at = random() % (input.size() - 4);
    switch (random() % 5) {
    case 0:
        input[random() % input.size()] ^= uint8_t(1u << (random() % 8));
        break;
    case 1: {
        // Sizes, offsets and lengths are where archives go wrong.
        static constexpr uint32_t extremes[] = {0, 1, 0xFFFF, 0xFFFFFFFF, 0x7FFFFFFF, 0x10000};
        const uint32_t value = (random() % 2) ? extremes[random() % 6] : uint32_t(random());
        for (size_t i = 0; i < 4; i++) {
            input[at + i] = uint8_t(value >> (8 * i));
        }
        break;
    }
    // Cuts the tail but keeps at least four bytes; a following mutation pads the input again.
    case 2:
        input.resize(at + 4);
        break;
    case 3: {
        const size_t length = std::min<size_t>(input.size() - at, 1 + random() % 64);
        // The region is copied first because a vector must not insert a range of its own elements.
        const std::vector<uint8_t> copy(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + length));
        input.insert(input.begin() + std::ptrdiff_t(random() % input.size()), copy.begin(), copy.end());
        break;
    }
    case 4:
        input.erase(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + 1));
        break;
    }
}

} // namespace

TEST(ZipFileSystemFuzz, MutatedArchivesStayInsideTheirFile) {
    const std::vector<std::vector<uint8_t>> seeds = lantern_test::readCorpus(LANTERN_ZIP_FUZZ_CORPUS);
    ASSERT_GE(seeds.size(), 3u);
    // The seeds run unchanged first, so a failure here is not due to a mutation.
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(ZipFileSystemFuzzOneInput(seed.data(), seed.size()), 0);
    }
    // The fixed seed gives the same numbers on each run, so a failing round can be repeated.
    std::mt19937 random(2027);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3000; round++) {
        // Works on a copy: mutations add up within a round, one to four of them, and never reach
        // the seeds.
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + int(random() % 4);
        for (int i = 0; i < mutations; i++) {
            mutate(input, random);
        }
        ASSERT_EQ(ZipFileSystemFuzzOneInput(input.data(), input.size()), 0);
    }
    testing::internal::GetCapturedStderr();
}
