// The cartridge image's own rules: the boot checksum, the kept file list,
// the fill, the folded skin shades, the file name and the result message.
#include "boot_checksum.hpp"
#include "cart_image.hpp"
#include "export_names.hpp"
#include "export_teams.hpp"

#include <velmor_test/cart_checksum.hpp>

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace quarn::cart;

// These tests call the image functions on small made-up inputs and compare the results with
// expected values. The checksum is the exception, since its expected value comes from a separate
// reference implementation run over the same bytes. Functions that change an image in place are
// also checked for what they must leave alone, such as the header after a refused count or the
// last byte before the fill.
TEST(BootChecksum, MatchesThePublishedAlgorithmOverRandomAndEdgeWords) {
    // The size is exactly the end of the checked range, so the byte appended later is the first
    // one outside it.
    std::vector<uint8_t> rom(0x101000);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& b : rom)
        b = static_cast<uint8_t>(random());
    // Words whose rotation is by zero, and words that carry out of the sum.
    for (std::size_t i = 0x1000; i < 0x1100; i += 8) {
        // Every second word from 0x1000 to 0x10FF becomes 0xFFFFFFE0. Its low five bits are zero,
        // which gives the rotation by zero, and adding it to any sum of 0x20 or more carries out
        // of 32 bits.
        rom[i] = rom[i + 1] = rom[i + 2] = 0xFF;
        rom[i + 3] = 0xE0;
    }
    const auto [crc1, crc2] = velmor_test::reference_checksum(rom);
    const BootChecksum got = boot_checksum(rom);
    EXPECT_EQ(got.crc1, crc1);
    EXPECT_EQ(got.crc2, crc2);

    // The header and the bytes after the checked range play no part.
    rom[0x10] ^= 0xFF;
    rom.push_back(0x55);
    EXPECT_EQ(boot_checksum(rom).crc1, crc1);
    EXPECT_EQ(boot_checksum(rom).crc2, crc2);
}

// A header at 0x150C40: "fs", the table offset from the header at +8, the
// entry count at +12.
std::vector<uint8_t> image_with_file_system(const char mark[2], uint32_t table, uint32_t entries, std::size_t size) {
    std::vector<uint8_t> image(size, 0);
    image[0x150C40] = static_cast<uint8_t>(mark[0]);
    image[0x150C41] = static_cast<uint8_t>(mark[1]);
    write_word(image, 0x150C48, table);
    write_word(image, 0x150C4C, entries);
    image.resize(size);
    return image;
}

// A return of 0 means refused, which is why a count of 0 is refused as well. The table offset
// 0xFFFFFF00 would wrap in 32 bits to 0x150B40, inside the image, so the sum needs a wider type.
// In the last case the image ends after four 40-byte entries, and keeping five would need 200
// bytes where 160 remain.
TEST(KeepFileList, KeepsACountTheHeaderHoldsAndRefusesTheRest) {
    struct Case {
        const char* what;
        const char* mark;
        uint32_t table;
        uint32_t entries;
        std::size_t size;
        uint32_t count;
        uint32_t kept;
    };
    const Case cases[] = {
        {"fewer than listed", "fs", 0x100, 10, 0x160000, 7, 7},
        {"as many as listed", "fs", 0x100, 10, 0x160000, 10, 10},
        {"more than listed", "fs", 0x100, 10, 0x160000, 11, 0},
        {"nothing to keep", "fs", 0x100, 10, 0x160000, 0, 0},
        {"another mark", "zs", 0x100, 10, 0x160000, 5, 0},
        {"header cut short", "fs", 0x100, 10, 0x150C4E, 5, 0},
        {"table beyond the image", "fs", 0xFFFFFF00, 10, 0x160000, 5, 0},
        {"kept entries beyond the image", "fs", 0x100, 10, 0x150C40 + 0x100 + 40 * 4, 5, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = image_with_file_system(c.mark, c.table, c.entries, c.size);
        // A full copy, so that a refused count is shown to change no byte anywhere and not just to
        // leave the count word.
        const std::vector<uint8_t> before = image;
        EXPECT_EQ(keep_file_list(image, c.count), c.kept) << c.what;
        if (c.kept == 0) {
            EXPECT_EQ(image, before) << c.what << ": a refused count leaves the header";
        } else {
            EXPECT_EQ(read_word(image, 0x150C4C), c.kept) << c.what;
        }
    }
}

// The sizes are a single byte, one byte short of a mebibyte, an exact mebibyte, which must gain
// nothing, and one in between: 0x129A90 grows to 0x200000.
TEST(FillToMegabyte, PadsWithFFToTheNextMebibyte) {
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{0xFFFFF}, std::size_t{0x100000}, std::size_t{0x129A90}}) {
        std::vector<uint8_t> image(size, 0x11);
        fill_to_megabyte(image);
        const std::size_t expected = (size + 0xFFFFF) / 0x100000 * 0x100000;
        ASSERT_EQ(image.size(), expected) << size;
        for (std::size_t i = size; i < image.size(); ++i)
            ASSERT_EQ(image[i], 0xFF) << size << " at " << i;
        // The last byte of the content must survive, so the fill may start only after it.
        EXPECT_EQ(image[size - 1], 0x11);
    }
}

// The mapping is no simple threshold: 1, 2, 3 and 5 become 1, while 0, 4, 6 and the out-of-range
// 255 become 0. The values alternate between two teams, so folding only the first team would fail.
TEST(FoldSkinShades, LeavesTheGamesTwoShades) {
    std::vector<quarn::teamdata::Team> teams(2);
    const std::pair<uint8_t, uint8_t> shades[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {255, 0}};
    for (std::size_t i = 0; i < std::size(shades); ++i)
        teams[i % 2].players[i].skin = shades[i].first;
    fold_skin_shades(teams);
    for (std::size_t i = 0; i < std::size(shades); ++i)
        EXPECT_EQ(teams[i % 2].players[i].skin, shades[i].second) << "skin " << int{shades[i].first};
}

// std::tm counts years from 1900 and months from 0, so a tm_mon of 2 must come out as 03. The
// one-digit month, day and minute check the zero padding. Kinds 5 and 0xFFFFFFFF show that an
// unknown kind gets the same name as kind 2.
TEST(ImageFileName, NamesTheKindAndTheLocalTime) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 18;
    time.tm_min = 5;
    time.tm_sec = 42;
    const std::pair<uint32_t, const char*> kinds[] = {
        {0, "Velmor Full"},         {1, "Velmor Lite Season"}, {2, "Velmor Custom"},          {3, "Velmor Lite Arcade"},
        {4, "Original Quarn 2000"}, {5, "Velmor Custom"},      {0xFFFFFFFF, "Velmor Custom"},
    };
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(image_file_name(kind, time), std::string(name) + " (Tessaly export 2026-03-07 18.05.42).z64");
}

// The size is given in units of 0x100000 bytes, so 0x300000 reads as 3 MB. The uniforms, the
// C-left hint and the list of features each appear only when the summary has them. The summaries
// are filled by position, so the rows depend on the order of ExportSummary's fields.
TEST(ResultMessage, SaysTheFileTheSizeAndWhatWentIn) {
    struct Case {
        ExportSummary summary;
        const char* text;
    };
    const Case cases[] = {
        {{"A.z64", 0x200000, 0, false, {}}, "Saved \"A.z64\" in Downloads (2 MB)."},
        {{"A.z64", 0x300000, 31, false, {}},
         "Saved \"A.z64\" in Downloads (3 MB), with the 2026 uniforms for 31 teams."},
        {{"A.z64", 0x100000, 1, true, {"Houston", "team select A-Z"}},
         "Saved \"A.z64\" in Downloads (1 MB), with the 2026 uniforms for 1 teams. At team select, C-left changes the "
         "uniform. Also in: Houston, team select A-Z."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(result_message(c.summary), c.text);
}

} // namespace
