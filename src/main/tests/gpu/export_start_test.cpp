// Export ROM on the program's start path: with the game running, the
// development command exports the cartridge into the folder that
// QUARN_EXPORT_DIR names, creating it. The test ROM holds the retail
// code's words where the 32-team changes and the uniform picker check them,
// so the running game's 32nd team goes onto the cartridge, and the picker,
// whose sets are read with the game parked.
#include "game_session.hpp"

#include <velmor_test/cart_checksum.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace fs = std::filesystem;
using Send = quarn_test::GameSession::Send;

namespace {

TEST(ExportStart, TheExportCommandWritesAWholeCartridgeIntoTheExportFolder) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-export-start-" + std::to_string(::getpid()));
    const quarn_test::GameSession game{folder};
    ASSERT_TRUE(game.store_rom());
    const fs::path out = folder / "exports" / "new";
    const auto run = game.run_game(
        [&](const Send& send) {
            EXPECT_TRUE(send("EXPORTROM", "[export] dev: Saved \"Velmor Full (Tessaly export ")) << game.log();
        },
        // Today's teams, with the 32nd (a stand-in without the season's
        // file).
        {{"QUARN_EXPORT_DIR", out.string()}, {"QUARN_ORIGINAL", "0"}});
    EXPECT_TRUE(run.exited_with(0));

    std::vector<fs::path> files;
    if (fs::is_directory(out)) {
        for (const auto& entry : fs::directory_iterator(out))
            files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u) << game.log();
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(
        std::regex_match(name, std::regex(R"(Velmor Full \(Tessaly export \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\)\.z64)")))
        << name;
    EXPECT_TRUE(game.log_has("in Downloads (")) << "the message names the Downloads folder";
    EXPECT_TRUE(game.log_has("Houston, team select A-Z")) << game.log();
    EXPECT_FALSE(game.log_has("didn't hold still")) << "the running game parks for the uniform sets";

    const std::vector<uint8_t> image = quarn_test::read_file_bytes(files[0]);
    const std::vector<uint8_t> rom = quarn_test::make_test_rom();
    ASSERT_EQ(image.size() % 0x100000, 0u);
    ASSERT_GT(image.size(), rom.size());
    EXPECT_EQ(image.back(), 0xFF);
    const auto [crc1, crc2] = velmor_test::reference_checksum(image);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x10), crc1);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x14), crc2);

    // The table block the boot loader copies holds the 32nd team: its
    // select name in slot 31 of the moved select table, and the team code's
    // A-Z order lists it.
    const std::size_t block = velmor_test::big_endian_word(image, 0x25B6C);
    ASSERT_GE(block, rom.size());
    ASSERT_LE(block + 0x4000, image.size());
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x25B70), 0x800EE700u);
    std::string select(reinterpret_cast<const char*>(&image[block + 0xC80 + 31 * 16]), 16);
    select.resize(select.find('\0'));
    EXPECT_EQ(select, "EXPANSION") << "the stand-in 32nd team";
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x331F4), 0x2610E710u) << "the site reaches the moved team table";
    std::vector<int> listed(32);
    for (std::size_t i = 0; i < 32; ++i)
        ++listed.at(image[block + 0x2B7E + i] % 32);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 1), 32);
    // The uniform picker: its step in place of the chooser's sleep, its
    // entry in front of the A-Z code's.
    EXPECT_EQ(velmor_test::big_endian_word(image, 0xE8170), 0x0C007028u);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0xE6AC0), 0x0C007E24u);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x1CFAC), 0x800F1164u);
    fs::remove_all(folder);
}

} // namespace
