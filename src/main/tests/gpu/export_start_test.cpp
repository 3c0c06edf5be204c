// Export ROM on the program's start path: with the game running, the
// development command exports the cartridge into the folder that
// QUARN_EXPORT_DIR names, creating it.
#include "game_session.hpp"

#include <velmor_test/cart_checksum.hpp>

#include <gtest/gtest.h>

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
        {{"QUARN_EXPORT_DIR", out.string()}});
    EXPECT_TRUE(run.exited_with(0));

    std::vector<fs::path> files;
    if (fs::is_directory(out)) {
        for (const auto& entry : fs::directory_iterator(out))
            files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u) << game.log();
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Velmor Full \(Tessaly export \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\)\.z64)")))
        << name;
    EXPECT_TRUE(game.log_has("in Downloads (")) << "the message names the Downloads folder";

    const std::vector<uint8_t> image = quarn_test::read_file_bytes(files[0]);
    const std::vector<uint8_t> rom = quarn_test::make_test_rom();
    ASSERT_EQ(image.size() % 0x100000, 0u);
    ASSERT_GT(image.size(), rom.size());
    EXPECT_EQ(image.back(), 0xFF);
    const auto [crc1, crc2] = velmor_test::reference_checksum(image);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x10), crc1);
    EXPECT_EQ(velmor_test::big_endian_word(image, 0x14), crc2);
    fs::remove_all(folder);
}

} // namespace
