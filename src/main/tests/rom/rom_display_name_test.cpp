/*
 * A ROM image gets a display name only when its XXH3 digest, taken over the whole image, matches a
 * table entry. One test uses a small table built from two test images, the other the product's own
 * table.
 */
#include "../test_rom.hpp"

#include <quarn/rom_display_name.hpp>

#include <dideve/rom.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

namespace {

TEST(RomDisplayName, NamesOnlyTheExactImage) {
    const std::vector<uint8_t> retail = quarn_test::make_test_rom();
    const std::vector<uint8_t> edition = quarn_test::make_test_rom(3);
    const quarn::KnownRomImage table[] = {
        {XXH3_64bits(retail.data(), retail.size()), "Retail"},
        {XXH3_64bits(edition.data(), edition.size()), "Edition"},
    };
    EXPECT_EQ(quarn::rom_display_name(retail, table), "Retail");
    EXPECT_EQ(quarn::rom_display_name(edition, table), "Edition");
    EXPECT_EQ(quarn::rom_display_name({}, table), "");

    std::vector<uint8_t> one_byte_off = retail;
    one_byte_off[0x800] ^= 1;
    EXPECT_EQ(quarn::rom_display_name(one_byte_off, table), "");

    // Swapping byte pairs undoes itself, so the conversion meant for that order also produces it
    // from a big-endian image.
    std::vector<uint8_t> swapped = retail;
    dideve::convert_to_big_endian(swapped, dideve::RomByteOrder::ByteSwapped);
    EXPECT_EQ(quarn::rom_display_name(swapped, table), "");
}

TEST(RomDisplayName, ProductTableStartsWithTheAcceptedImage) {
    EXPECT_EQ(quarn::rom_display_name(quarn_test::make_test_rom()), "Ostrel Quarn 2000 (USA v1.1)");
}

} // namespace
