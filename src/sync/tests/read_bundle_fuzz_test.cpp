// Runs the bundle reader's fuzz target briefly on mutations of its seed
// corpus, as a fuzzer would, in every build.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

namespace {

TEST(ReadBundleFuzz, MutatedBundlesAreReadOrRefusedCleanly) {
    // The special mutation stretches the sizes and counts a zip states.
    const auto mutate = [](std::vector<uint8_t>& input, std::mt19937& random) {
        velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, size_t position) {
            if (position + 4 <= bytes.size())
                bytes[position + random() % 4] = 0xFF;
        });
    };
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 3000, 85, mutate);
}

} // namespace
