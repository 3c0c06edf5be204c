// The game's data on the program's start path: the first front-end overlay
// load builds the team store from the cartridge and writes it into the
// fresh overlay, and the credits page the app folder brings is added to the
// game's files at start, in a new image whose table the game copies and
// whose added file the game's own open-by-name routine finds (a code mod
// calls it before each logic frame).
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <boot/functions.hpp>
#include <main_segment/functions.hpp>
#include <velmor_test/event_log.hpp>
#include <velmor_test/mod_code_fixture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

constexpr uint32_t frame_hooks = 0x80275760;
// The mod's result words: found, the file's size and its ROM address.
constexpr uint32_t lookup_result = 0x80011000;
constexpr uint32_t first_team_record = 0x8033800C;
constexpr uint32_t first_uniform = 0x8028AAB0;

std::string manifest() {
    return R"({"game_id": "quarn2026", "id": "file_lookup", "display_name": "File lookup", "version": "1.0.0",)"
           R"( "authors": ["Tester"], "minimum_dideve_version": "0.0.0"})";
}

std::string hex_word(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

class GameDataStart : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        quarn_test::write_bytes(folder / "game.z64", quarn_test::make_test_rom());
        ASSERT_TRUE(
            program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
        const velmor_test::GameSection boot_segment{boot::section_rom, boot::section_ram, boot::section_size};
        velmor_test::ModCodeFixture code(velmor_test::MipsElf(std::string(MIPS_FIXTURES) + "/file_lookup_mod.elf"),
                                         std::span(&boot_segment, 1));
        code.add_replacement("file_lookup_frame_start", main_segment::section_rom, frame_hooks);
        const fs::path mod = program.app_folder() / "mods" / "file_lookup";
        fs::create_directories(mod);
        std::ofstream(mod / "mod.json", std::ios::binary) << manifest();
        quarn_test::write_bytes(mod / "mod_syms.bin", code.symbol_file());
        quarn_test::write_bytes(mod / "mod_binary.bin", code.binary());
        // Mods with code are enabled by the user only.
        std::ofstream(program.app_folder() / "mods.json", std::ios::binary) << R"({"enabled_mods": ["file_lookup"]})";
        credits.assign(48, 0x5A);
        credits[0] = 'w';
        credits[1] = 'n';
        fs::create_directories(program.app_folder() / "art");
        quarn_test::write_bytes(program.app_folder() / "art" / "credits.wms", credits);
    }

    void TearDown() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("velmor-game-data-" + std::to_string(::getpid()));
    const Program program{VELMOR_TEST_PROGRAM, folder};
    std::vector<uint8_t> credits;
};

TEST_F(GameDataStart, TeamsReachTheFrontEndAndAddedFilesTheGamesOwnSearch) {
    const fs::path live = folder / "live.txt";
    std::ofstream(live) << "";
    const fs::path log_path = program.app_folder() / "quarn.log";
    const auto log_has = [&](const std::string& text) { return read_text(log_path).find(text) != std::string::npos; };
    const auto count_of = [&](const std::string& text) {
        const std::string log = read_text(log_path);
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    };
    // The child's log is the event; it is read until the line comes or the
    // patient deadline passes.
    const auto wait_for = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    const std::string peeked = "[peek] " + hex_word(lookup_result) + ": ";
    const std::string found_line = peeked + "00000001 ";
    const auto run = program.run({"--game", "quarn2026"}, {{"QUARN_INPUT_LIVE", live.string()}}, [&](pid_t child) {
        bool asked = wait_for([&] { return log_has("[main] the front end's entry routine runs"); });
        // The mod looks before each logic frame: its words are read until
        // they say it found the file.
        for (std::size_t peeks = 1; asked && !log_has(found_line); ++peeks) {
            std::ofstream(live, std::ios::app) << "PEEK " << lookup_result << " 3\n";
            asked = wait_for([&] { return count_of(peeked) >= peeks; });
        }
        std::ofstream(live, std::ios::app) << "PEEK " << first_team_record + 0x58 << " 1\nPEEK " << first_uniform
                                           << " 1\nQUIT\n";
        if (!wait_for([&] { return log_has("[quit] the process ends"); }))
            ::kill(child, SIGTERM);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(log_path);

    // The new image: the two files of the cartridge and the page after them,
    // its bytes from the first 16-byte boundary after the image's end.
    const std::size_t image_end = (quarn_test::make_test_rom().size() + 15) / 16 * 16;
    const std::vector<uint8_t> rom = quarn_test::make_test_rom();
    const uint32_t uniform_id = static_cast<uint32_t>(rom[0x717D0 + 2] << 8 | rom[0x717D0 + 3]);
    for (const std::string& line :
         {std::string("[e32] credits page\n"), std::string("[fs] 1 file(s) added: TOC 2 -> 3 entries\n"),
          std::string("[e32] store: the original 31 teams\n"),
          found_line + hex_word(static_cast<uint32_t>(credits.size())) + " " +
              hex_word(static_cast<uint32_t>(image_end)) + "\n",
          "[peek] " + hex_word(first_team_record + 0x58) + ": 80330BCC\n",
          "[peek] " + hex_word(first_uniform) + ": " + hex_word(0x0A000000u | uniform_id) + "\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

} // namespace
