// Runs the file system and image fuzz target briefly on mutations of its
// seed corpus, so every build exercises it.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

namespace {

// Offsets, sizes and counts are big-endian words: set one to an edge value.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        static const uint32_t edges[] = {0,        1,          0x10000,    0x10001, 0x7FFFFFFF,
                                         1u << 31, 0xFFFFFFF0, 0xFFFFFFFF, 1024,    1025};
        const uint32_t value = edges[random() % std::size(edges)];
        for (std::size_t i = 0; i < 4 && position + i < bytes.size(); i++)
            bytes[position + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    });
}

} // namespace

TEST(GameFilesFuzz, MutatedTablesAndImagesReadOrFailCleanly) {
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 1000, 89, mutate);
}
