// Runs the zip reading's fuzz target briefly on mutations of its seed
// corpus, so every build exercises it.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

namespace {

// The archive's sizes, offsets and counts are 16- and 32-bit words: set one
// to an edge value.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        static const uint32_t edges[] = {
            0, 1, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 64u * 1024 * 1024, 64u * 1024 * 1024 + 1};
        const uint32_t value = edges[random() % std::size(edges)];
        const std::size_t width = random() % 2 ? 2 : 4;
        for (std::size_t i = 0; i < width && position + i < bytes.size(); i++) {
            bytes[position + i] = static_cast<uint8_t>(value >> (8 * i));
        }
    });
}

} // namespace

TEST(RomZipFuzz, MutatedArchivesGiveARomOrFailCleanly) {
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 3000, 1618, mutate);
}
