// Runs the reader's fuzz target briefly on mutations of valid states, so
// every build (and the sanitizer build) exercises it.
#include "../support/sample_state.hpp"
#include "engine_fixture.hpp"

#include <saves/state_file.hpp>

#include <random>

// Declared by hand because libFuzzer targets have no header. The test calls the target as a plain
// function, so the signature and C linkage must match its definition.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace saves_test {
namespace {

// Makes one of six random edits at a position inside the input. On an empty input only the
// insertion has an effect; the other cases leave it empty.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    const size_t position = input.empty() ? 0 : random() % input.size();
    switch (random() % 6) {
    case 0:
        if (!input.empty())
            input[position] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
    case 1:
        if (!input.empty())
            input[position] = static_cast<uint8_t>(random());
        break;
    case 2:
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(position), static_cast<uint8_t>(random()));
        break;
    case 3:
        if (!input.empty())
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(position));
        break;
    case 4:
        // The position is below the size, so this cuts at least one byte: at position 4, ten bytes
        // become four.
        input.resize(position);
        break;
    case 5:
        // Counts and lengths are 32-bit words: make one huge, or one too many.
        if (position + 4 <= input.size()) {
            const uint32_t value = random() % 2 ? 0xFFFFFFFFu : 65u;
            // Copied bytewise because the position need not be aligned for a 32-bit word.
            std::memcpy(input.data() + position, &value, sizeof(value));
        }
        break;
    }
}

using StateFileFuzz = EngineTest;

TEST_F(StateFileFuzz, MutatedStatesAreReadOrRefusedCleanly) {
    quarn::Snapshot bare = sample_snapshot();
    bare.modules.clear();
    ASSERT_TRUE(quarn::write_file_to(sample_snapshot(), states() / "sample.state"));
    ASSERT_TRUE(quarn::write_file_to(bare, states() / "bare.state"));
    const std::vector<std::vector<uint8_t>> seeds{fuzz_input(read_bytes(states() / "sample.state")),
                                                  fuzz_input(read_bytes(states() / "bare.state"))};
    // The unchanged seeds go first, so a failure here points at the target or the seeds and not at
    // a mutation.
    for (const std::vector<uint8_t>& seed : seeds)
        ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);

    // A fixed seed makes the generator give the same sequence on each run, so a failing round can
    // be repeated.
    std::mt19937 random(2048);
    for (int round = 0; round < 1000; ++round) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < mutations; ++i)
            mutate(input, random);
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace saves_test
