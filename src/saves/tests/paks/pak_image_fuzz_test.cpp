// Runs the image reader's fuzz target briefly on mutations of an image whose
// notes chain through the index page and carry season stubs, so every build
// (and the sanitizer build) exercises it.
#include "pak_builder.hpp"

#include <velmor_test/byte_mutation.hpp>

#include <gtest/gtest.h>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace paks_test {
namespace {

// Chain entries and start pages are the reader's bounds: aim at them.
void mutate(Image& input, std::mt19937& random) {
    velmor_test::mutate_bytes(input, random, [&](Image& bytes, size_t) {
        const size_t at = random() % 2 ? 0x100 + 2 * (random() % 128) : 0x306 + 32 * (random() % 16);
        if (at + 2 > bytes.size())
            return;
        bytes[at] = random() % 4 == 0 ? static_cast<uint8_t>(random()) : 0;
        bytes[at + 1] = static_cast<uint8_t>(random());
    });
}

TEST(PakImageFuzz, MutatedImagesAreReadWithinTheirBounds) {
    Image seed = blank_image();
    const std::vector<int> pages = page_run(5, 45);
    add_note(seed, 0, "QUARN", pages);
    put_stub(seed, pages, 0, {1, 1, 0, 3, 0});
    put_stub(seed, pages, 3, {2, 1, 0, 19, 0});
    add_note(seed, 1, "OTHER", {90, 60, 70});
    ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);

    std::mt19937 random(113);
    for (int round = 0; round < 400; ++round) {
        Image input = seed;
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; ++i)
            mutate(input, random);
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}

} // namespace
} // namespace paks_test
