// Runs the BPS fuzz target briefly on mutations of valid patches, so every
// build (and the sanitizer build) exercises it.
#include <velmor_test/bps_encoder.hpp>
#include <velmor_test/byte_mutation.hpp>

#include <gtest/gtest.h>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

// Fuzz inputs start with the image size the target applies the patch to.
std::vector<uint8_t> fuzz_input(std::size_t rom_size, const std::vector<uint8_t>& patch) {
    std::vector<uint8_t> input(patch.size() + 2);
    input[0] = static_cast<uint8_t>(rom_size);
    input[1] = static_cast<uint8_t>(rom_size >> 8);
    std::copy(patch.begin(), patch.end(), input.begin() + 2);
    return input;
}

std::vector<std::vector<uint8_t>> seed_inputs() {
    std::vector<uint8_t> source(300);
    for (std::size_t i = 0; i < source.size(); i++) {
        source[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    std::vector<uint8_t> target(source.begin() + 100, source.end());
    target.insert(target.end(), 50, 0x11);
    target.insert(target.end(), source.begin(), source.begin() + 120);
    target[20] ^= 0x5A;
    return {fuzz_input(source.size(), velmor_test::encode_bps(source, target)),
            fuzz_input(source.size(), velmor_test::encode_bps(source, source)),
            fuzz_input(0, velmor_test::BpsWriter(0, 0).finish())};
}

// A long run of continuation bytes makes an oversized number.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position), random() % 12, 0x7F);
    });
}

} // namespace

TEST(BpsPatchFuzz, MutatedPatchesApplyOrFailCleanly) {
    std::mt19937 random(2026);
    const std::vector<std::vector<uint8_t>> seeds = seed_inputs();
    for (int round = 0; round < 4000; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; i++) {
            mutate(input, random);
        }
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}
