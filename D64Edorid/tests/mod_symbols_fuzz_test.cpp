// Runs the symbol-file fuzz target briefly on mutations of its seed corpus,
// so every build (and the sanitizer build) exercises it.
#include <D64Edorid/mod_symbols.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<uint8_t>> seed_corpus() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Mutations that reach the reader's checks: flipped bits and bytes, words
// set to edge values (counts, offsets, sizes), inserted and removed bytes,
// truncation.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    const std::size_t position = input.empty() ? 0 : random() % input.size();
    switch (random() % 6) {
    case 0:
        if (!input.empty()) {
            input[position] ^= static_cast<uint8_t>(1u << (random() % 8));
        }
        break;
    case 1:
        if (!input.empty()) {
            input[position] = static_cast<uint8_t>(random());
        }
        break;
    case 2: {
        static const uint32_t edges[] = {0,          1,          3,          4,          0x7F,
                                         0x80,       0xFFFF,     0x7FFFFFFF, 0x80000000, 0x9FFFFFFC,
                                         0xFFFFFFF0, 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};
        const uint32_t value = edges[random() % std::size(edges)];
        // The file's words start at multiples of four after the two size bytes.
        const std::size_t at = 2 + (position & ~std::size_t{3});
        for (std::size_t i = 0; i < 4 && at + i < input.size(); i++) {
            input[at + i] = static_cast<uint8_t>(value >> (8 * i));
        }
        break;
    }
    case 3:
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(position), static_cast<uint8_t>(random()));
        break;
    case 4:
        if (!input.empty()) {
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(position));
        }
        break;
    case 5:
        input.resize(position);
        break;
    }
}

} // namespace

TEST(ModSymbolsFuzz, MutatedFilesReadOrFailCleanly) {
    const auto seeds = seed_corpus();
    ASSERT_FALSE(seeds.empty());
    // Every seed is a valid file, so mutations start from what reads.
    for (const auto& seed : seeds) {
        ASSERT_GE(seed.size(), 2u);
        const std::vector<uint8_t> binary((seed[0] | seed[1] << 8) % 4097);
        D64Edorid::Context context;
        EXPECT_EQ(D64Edorid::parse_mod_symbols(std::span<const uint8_t>(seed).subspan(2), binary,
                                               {{0x1000, 0}, {0x2000, 1}}, context),
                  D64Edorid::ModSymbolsError::Good);
    }
    std::mt19937 random(2000);
    // The reader reports what it refuses on standard output; keep it out of
    // the test log.
    testing::internal::CaptureStdout();
    for (int round = 0; round < 6000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; i++) {
            mutate(input, random);
        }
        EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
    testing::internal::GetCapturedStdout();
}
