// Runs the full-backup restore's fuzz target briefly on mutations of its seed
// corpus, so every build (and the sanitizer build) exercises it.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

namespace {

// Sizes and offsets of a zip are 16, 32 or 64 bits wide: four bytes of 0xFF
// make one of them huge, or mark it as held in a zip64 field.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [](std::vector<uint8_t>& bytes, std::size_t position) {
        for (std::size_t i = position; i < bytes.size() && i < position + 4; ++i)
            bytes[i] = 0xFF;
    });
}

} // namespace

TEST(BackupRestoreFuzz, MutatedBackupsRestoreOrFailCleanly) {
    // The restore logs each of its steps; the run would print thousands.
    testing::internal::CaptureStderr();
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 1500, 47, mutate);
    testing::internal::GetCapturedStderr();
}
