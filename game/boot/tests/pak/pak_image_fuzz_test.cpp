// Runs the pak image fuzz target briefly on mutations of the images of its
// seed corpus, so every build (and the sanitizer build) exercises it.
#include "pak_image.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Feeds the fuzz target six seed images unchanged and then 1500 mutated copies, expecting 0 each
// time. seed_inputs builds the images with PakImage and metadata cuts them to the part before the
// data pages; mutate then damages a copy one to six times. The generator has a fixed seed, so a
// failing round comes up again on the next run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

using boot_test::PakImage;

constexpr uint32_t game = 0x4E514F45;
constexpr uint16_t publisher = 0x3031;

// The ID area, inode pages and notes of an image: what the reader reads.
std::vector<uint8_t> metadata(const PakImage& image) {
    // Notes are numbered 0 to 15, so the block of note 16 is the first one past them.
    const uint32_t end = image.note_block(16) * PakImage::block_bytes;
    return {image.bytes().begin(), image.bytes().begin() + end};
}

std::vector<std::vector<uint8_t>> seed_inputs() {
    PakImage notes = PakImage::formatted();
    // A two-page chain, 5 to 6 and then the end mark 1, beside a one-page note at 9.
    notes.set_entry(0, 5, 6);
    notes.set_entry(0, 6, 1);
    notes.set_entry(0, 9, 1);
    notes.set_note(0, game, publisher, 5, "SEASON", "A", 0x02);
    notes.set_note(3, game, publisher, 9, "ROSTER", "", 0x02);
    PakImage banks = PakImage::formatted(2);
    // The high byte of an entry is the bank, the low byte the page: this chain runs from page 127
    // to bank 1's pages 1 and 2.
    banks.set_entry(0, 127, 0x0101);
    banks.set_entry(1, 1, 0x0102);
    banks.set_entry(1, 2, 1);
    banks.set_note(1, game, publisher, 127, "ACROSS", "", 0x02);
    PakImage restored = PakImage::formatted();
    // Spoils the first ID block and leaves its copies intact.
    restored.set_block(1, std::vector<uint8_t>(32, 0x5A));
    PakImage looped = PakImage::formatted();
    // Pages 7 and 8 link to each other, so this chain has no end.
    looped.set_entry(0, 7, 8);
    looped.set_entry(0, 8, 7);
    looped.set_note(0, game, publisher, 7, "LOOP", "", 0x02);
    return {
        metadata(PakImage::formatted()), metadata(notes), metadata(banks), metadata(restored), metadata(looped), {}};
}

void mutate(std::vector<uint8_t>& input, std::mt19937& random) {
    if (input.empty()) {
        // Taking a position modulo a size of zero would be undefined, so an empty input grows to
        // 64 zero blocks instead.
        input.resize(64 * PakImage::block_bytes);
        return;
    }
    const std::size_t position = random() % input.size();
    switch (random() % 5) {
    case 0:
        input[position] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
    case 1:
        input[position] = static_cast<uint8_t>(random());
        break;
    case 2: {
        // A link: bank 0-2, a page around the valid range.
        const std::size_t at = position & ~std::size_t{1};
        // After a cut to an odd length the last byte has no partner.
        if (at + 1 < input.size()) {
            input[at] = static_cast<uint8_t>(random() % 3);
            // Pages end at 127, so 128 to 131 are just outside.
            input[at + 1] = static_cast<uint8_t>(random() % 132);
        }
        break;
    }
    case 3: {
        // One block over another.
        const std::size_t blocks = input.size() / PakImage::block_bytes;
        if (blocks > 1) {
            const std::size_t from = random() % blocks * PakImage::block_bytes;
            const std::size_t to = random() % blocks * PakImage::block_bytes;
            std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(from), PakImage::block_bytes,
                        input.begin() + static_cast<std::ptrdiff_t>(to));
        }
        break;
    }
    case 4:
        // A position of 0 leaves an empty input, which the next mutation fills again.
        input.resize(position);
        break;
    }
}

} // namespace

TEST(PakImageFuzz, MutatedImagesAreReadWithinBounds) {
    std::mt19937 random(2026);
    const std::vector<std::vector<uint8_t>> seeds = seed_inputs();
    for (const std::vector<uint8_t>& seed : seeds)
        ASSERT_EQ(LLVMFuzzerTestOneInput(seed.data(), seed.size()), 0);
    for (int round = 0; round < 1500; round++) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < mutations; i++)
            mutate(input, random);
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}
