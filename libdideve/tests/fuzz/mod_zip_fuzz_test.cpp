// Runs the zip fuzz target briefly on mutations of real and hand-laid
// archives and of its seed corpus, so every build (and the sanitizer build)
// exercises it.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/zip_writer.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<uint8_t>> seed_inputs() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    const std::vector<uint8_t> text = velmor_test::text_bytes(std::string(300, 'm'));
    seeds.push_back(velmor_test::make_zip({{"mod.json", text}, {"thumb.png", {1, 2, 3}}, {"data/", {}}}));
    seeds.push_back(velmor_test::make_forged_zip("mod.json", text, 40, true));
    return seeds;
}

// The fields of zip records are little-endian words: overwriting one with
// an extreme value reaches the size and offset checks.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        const uint8_t value = random() % 2 == 0 ? 0xFF : 0x00;
        for (std::size_t i = position; i < bytes.size() && i < position + 4; i++) {
            bytes[i] = value;
        }
    });
}

} // namespace

TEST(ModZipFuzz, MutatedArchivesOpenOrAreRefused) {
    std::mt19937 random(2041);
    const std::vector<std::vector<uint8_t>> seeds = seed_inputs();
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);
    }
    for (int round = 0; round < 20000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; i++) {
            mutate(input, random);
        }
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}
