// Runs the manifest fuzz target briefly on mutations of valid manifests and
// of its seed corpus, so every build (and the sanitizer build) exercises it.
#include <velmor_test/byte_mutation.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<uint8_t>> seed_inputs() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// JSON punctuation and key fragments reach the parser's states more often
// than random bytes.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    static const std::string fragments[] = {"{", "}", "[", "]", "\"", ":", ",", "\"id\"", "\"type\"", "\"Enum\"",
                                            "\"options\"", "\"matches\"", "true", "1.0.0", "-1e999", "\"\\u0000\""};
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        const std::string& fragment = fragments[random() % std::size(fragments)];
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position), fragment.begin(), fragment.end());
    });
}

} // namespace

TEST(ModManifestFuzz, MutatedManifestsParseOrFailCleanly) {
    std::mt19937 random(41);
    const std::vector<std::vector<uint8_t>> seeds = seed_inputs();
    ASSERT_FALSE(seeds.empty());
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
