// Runs the zip fuzz target briefly on mutations of its seed corpus (real
// archives, one whose entry leaves the mod, one whose entry understates its
// size), so every build (and the sanitizer build) exercises it.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

namespace {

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
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 20000, 2041, mutate);
}
