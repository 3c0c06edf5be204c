// Runs the reader's fuzz target briefly on mutations of valid states, so
// every build (and the sanitizer build) exercises it.
#include "../support/sample_state.hpp"
#include "engine_fixture.hpp"

#include <saves/state_file.hpp>
#include <velmor_test/byte_mutation.hpp>

#include <cstring>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace saves_test {
namespace {

// Counts and lengths are 32-bit words: make one huge, or one too many.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, size_t position) {
        if (position + 4 > bytes.size())
            return;
        const uint32_t value = random() % 2 ? 0xFFFFFFFFu : 65u;
        std::memcpy(bytes.data() + position, &value, sizeof(value));
    });
}

using StateFileFuzz = EngineTest;

TEST_F(StateFileFuzz, MutatedStatesAreReadOrRefusedCleanly) {
    quarn::Snapshot bare = sample_snapshot();
    bare.modules.clear();
    ASSERT_TRUE(quarn::write_file_to(sample_snapshot(), states() / "sample.state"));
    ASSERT_TRUE(quarn::write_file_to(bare, states() / "bare.state"));
    const std::vector<std::vector<uint8_t>> seeds{fuzz_input(read_bytes(states() / "sample.state")),
                                                  fuzz_input(read_bytes(states() / "bare.state"))};
    for (const std::vector<uint8_t>& seed : seeds)
        ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);

    std::mt19937 random(2048);
    for (int round = 0; round < 600; ++round) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < mutations; ++i)
            mutate(input, random);
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace saves_test
