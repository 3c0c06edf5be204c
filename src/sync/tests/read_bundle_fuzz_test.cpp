// Runs the bundle reader's fuzz target briefly on mutations of its seed
// corpus, as a fuzzer would, in every build.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

#include <filesystem>

namespace {

TEST(ReadBundleFuzz, MutatedBundlesAreReadOrRefusedCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" /
                                         "corpus" / "read_bundle_fuzz";
    velmor_test::run_fuzz_target_on_mutated_corpus(corpus, 400, 85, [](std::vector<uint8_t>& input, std::mt19937& random) {
        velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, size_t position) {
            if (position + 4 <= bytes.size())
                bytes[position + random() % 4] = static_cast<uint8_t>(0xFF);
        });
    });
}

} // namespace
