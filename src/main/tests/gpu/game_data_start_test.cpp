// The game's data on the program's start path: the first front-end overlay
// load builds the team store from the cartridge and writes it into the
// fresh overlay, and the credits page the app folder brings is added to the
// game's files at start, in a new image whose table the game copies and
// whose added file the game's own open-by-name routine finds (a code mod
// calls it before each logic frame). Save states keep to the game files
// they were saved with.
#include "../function_address.hpp"
#include "game_session.hpp"

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/mod_code_fixture.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::hex_word;
using Send = quarn_test::GameSession::Send;

namespace {

// The mod's result words: found, the file's size and its ROM address.
constexpr uint32_t lookup_result = dideve::memory::console_base + 0x11000;
// The first team's record and uniform where the 32-team game keeps them.
using main_segment::home_uniforms;
using main_segment::team_records;

std::string manifest() {
    return R"({"game_id": "quarn2026", "id": "file_lookup", "display_name": "File lookup", "version": "1.0.0",)"
           R"( "authors": ["Tester"], "minimum_dideve_version": "0.0.0"})";
}

class GameDataStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.store_rom());
        const velmor_test::GameSection boot_segment{boot::section_rom, boot::section_ram, boot::section_size};
        velmor_test::ModCodeFixture code(velmor_test::MipsElf(std::string(MIPS_FIXTURES) + "/file_lookup_mod.elf"),
                                         std::span(&boot_segment, 1));
        code.add_replacement("file_lookup_frame_start", main_segment::section_rom,
                             quarn_test::address_of(func_80275760));
        const fs::path mod = game.app_folder() / "mods" / "file_lookup";
        fs::create_directories(mod);
        std::ofstream(mod / "mod.json", std::ios::binary) << manifest();
        quarn_test::write_bytes(mod / "mod_syms.bin", code.symbol_file());
        quarn_test::write_bytes(mod / "mod_binary.bin", code.binary());
        // Mods with code are enabled by the user only.
        std::ofstream(game.app_folder() / "mods.json", std::ios::binary) << R"({"enabled_mods": ["file_lookup"]})";
        fs::create_directories(game.app_folder() / "art");
    }

    void TearDown() override { fs::remove_all(folder); }

    // A game image's first bytes and a filler.
    void put_credits(std::size_t size) {
        credits.assign(size, 0x5A);
        credits[0] = 'w';
        credits[1] = 'n';
        quarn_test::write_bytes(game.app_folder() / "art" / "credits.wms", credits);
    }

    uint32_t peeked(uint32_t address) const {
        const std::vector<uint32_t> words = game.peeked(address);
        return words.empty() ? 0 : words[0];
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-game-data-" + std::to_string(::getpid()));
    const quarn_test::GameSession game{folder};
    std::vector<uint8_t> credits;
};

TEST_F(GameDataStart, TeamsReachTheFrontEndAndAddedFilesTheGamesOwnSearch) {
    put_credits(48);
    const std::string found_line = "[peek] " + hex_word(lookup_result) + ": 00000001 ";
    const auto run = game.run_game([&](const Send& send) {
        // The mod looks before each logic frame: its words are read, one
        // answer after the other, until they say it found the file.
        const std::string answer = "[peek] " + hex_word(lookup_result) + ": ";
        for (std::size_t answers = 1; !game.log_has(found_line); ++answers) {
            std::ofstream(folder / "live.txt", std::ios::app) << "PEEK " << lookup_result << " 3\n";
            if (!game.wait_for([&] { return quarn_test::count_of(game.log(), answer) >= answers; }))
                break;
        }
        game.peek_at(send, team_records + 0x58);
        game.peek_at(send, home_uniforms);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;

    // The new image: the files of the cartridge, the page after them, its
    // bytes from the first 16-byte boundary after the image's end, and the
    // program's controller-button pictures.
    const std::vector<uint8_t> rom = quarn_test::make_test_rom();
    const uint32_t files = quarn_test::test_rom_file_count(rom);
    const std::size_t image_end = (rom.size() + 15) / 16 * 16;
    const uint32_t uniform_id = static_cast<uint32_t>(rom[0x717D0 + 2] << 8 | rom[0x717D0 + 3]);
    const std::string text = game.log();
    for (const std::string& line :
         {std::string("[e32] credits page\n"), std::string("[glyphs] 19 controller button icons\n"),
          "[fs] 20 file(s) added: TOC " + std::to_string(files) + " -> " + std::to_string(files + 20) + " entries\n",
          std::string("[e32] store: the original 31 teams\n"),
          found_line + hex_word(static_cast<uint32_t>(credits.size())) + " " +
              hex_word(static_cast<uint32_t>(image_end)) + "\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(peeked(team_records + 0x58), main_segment::team_rosters) << "the record points at the player table";
    EXPECT_EQ(peeked(home_uniforms), 0x0A000000u | uniform_id) << "an art word";
}

// A state carries the names of the game's files: a run with other added
// files refuses it; a run with the same names takes it and points the
// game's table at its own image (here the page's size differs).
TEST_F(GameDataStart, StatesKeepToTheirGameFiles) {
    put_credits(48);
    // The front end is announced as its transfer starts; the state is saved
    // once the transfer's end has written the team tables, not with a
    // transfer in flight.
    const auto saved = game.run_game([&](const Send& send) {
        velmor_test::wait_until([&] {
            game.peek_at(send, quarn_test::GameSession::cowboys_nickname);
            return peeked(quarn_test::GameSession::cowboys_nickname) != 0;
        });
        send("SAVESTATE", "[status] Slot 1: state saved");
    });
    ASSERT_TRUE(saved.exited_with(0)) << saved.terminal;

    fs::remove(game.app_folder() / "art" / "credits.wms");
    const std::string refusal = "[status] This state was saved with other Add-Ons (art, uniforms or a different "
                                "2026 Season), so it can't be loaded now.\n";
    const auto refused = game.run_game([&](const Send& send) { send("LOADSTATE", refusal); });
    EXPECT_TRUE(refused.exited_with(0)) << refused.terminal;
    EXPECT_TRUE(game.log_has(refusal)) << game.log();
    EXPECT_FALSE(game.log_has("[savestate] restored")) << game.log();

    put_credits(64);
    const uint32_t files = quarn_test::test_rom_file_count(quarn_test::make_test_rom());
    uint32_t page_size = 0;
    const auto loaded = game.run_game([&](const Send& send) {
        send("LOADSTATE", "[savestate] restored: ");
        game.peek_at(send, boot::fs_table);
        // The page is the first entry after the cartridge's; its size
        // follows its name.
        const uint32_t size_word = peeked(boot::fs_table) + files * 40 + 24;
        game.peek_at(send, size_word);
        page_size = peeked(size_word);
    });
    EXPECT_TRUE(loaded.exited_with(0)) << loaded.terminal;
    // The bigger page moves the controller-button pictures behind it too.
    EXPECT_TRUE(game.log_has("[savestate] file table: 20 of " + std::to_string(files + 20) +
                             " entries moved to this run's ROM image\n"))
        << game.log();
    EXPECT_EQ(page_size, 64u);
}

} // namespace
