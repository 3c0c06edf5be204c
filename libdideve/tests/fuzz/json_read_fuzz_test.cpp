// Runs the bounded JSON reader's fuzz target briefly on mutations of its
// seed corpus, so every build (and the sanitizer build) exercises it.
#include <velmor_test/byte_mutation.hpp>
#include <velmor_test/fuzz_runs.hpp>

#include <string>

namespace {

// Brackets and the other tokens of JSON reach the reader's states more often
// than random bytes.
void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    static const std::string fragments[] = {"{",     "}",           "[",           "]",    "[[[[", "\"",
                                            ":",     ",",           "\"k\"",       "true", "null", "-0",
                                            "1e999", "\"\\u0000\"", "\"\\ud800\"", "\xff"};
    velmor_test::mutate_bytes(input, random, [&](std::vector<uint8_t>& bytes, std::size_t position) {
        const std::string& fragment = fragments[random() % std::size(fragments)];
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position), fragment.begin(), fragment.end());
    });
}

} // namespace

TEST(JsonReadFuzz, MutatedDocumentsAgreeWithTheLibrary) {
    velmor_test::run_fuzz_target_on_mutated_corpus(FUZZ_CORPUS, 20000, 43, mutate);
}
