// Runs the settings loader's fuzz target briefly on mutations of its seed
// corpus, so every build (and the sanitizer build) exercises it.
#include <velmor_test/fuzz_runs.hpp>
#include <velmor_test/json_mutation.hpp>

TEST(ConfigJsonFuzz, MutatedSettingsFilesLoadOrFallBackCleanly) {
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 1500, 2718, velmor_test::mutate_json);
}
