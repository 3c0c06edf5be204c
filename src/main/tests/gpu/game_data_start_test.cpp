// The game's data on the program's start path: the first front-end overlay
// load builds the team store from the cartridge and writes it into the
// fresh overlay, and the credits page the app folder brings is added to the
// game's files at start, in a new image whose table the game copies and
// whose added file the game's own open-by-name routine finds (a code mod
// calls it before each logic frame). Save states keep to the game files
// they were saved with.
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
// The first team's record and uniform where the 32-team game keeps them.
constexpr uint32_t first_team_record = 0x80720000;
constexpr uint32_t first_uniform = 0x80720E80;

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
        fs::create_directories(program.app_folder() / "art");
    }

    void TearDown() override { fs::remove_all(folder); }

    // A game image's first bytes and a filler.
    void put_credits(std::size_t size) {
        credits.assign(size, 0x5A);
        credits[0] = 'w';
        credits[1] = 'n';
        quarn_test::write_bytes(program.app_folder() / "art" / "credits.wms", credits);
    }

    std::string log() const { return read_text(program.app_folder() / "quarn.log"); }
    bool log_has(const std::string& text) const { return log().find(text) != std::string::npos; }

    // The child's log is the event; it is read until the text comes or the
    // patient deadline passes.
    bool wait_for(const std::function<bool()>& done) const {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    }

    // Sends one live command and waits for a text in the log.
    using Send = std::function<bool(const std::string& command, const std::string& awaited)>;

    // Starts the game and, once the front end runs, hands `steps` the
    // sender; then quits.
    quarn_test::ProgramRun run_game(const std::function<void(const Send&)>& steps) const {
        const fs::path live = folder / "live.txt";
        std::ofstream(live) << "";
        return program.run({"--game", "quarn2026"}, {{"QUARN_INPUT_LIVE", live.string()}}, [&](pid_t child) {
            const Send send = [&](const std::string& command, const std::string& awaited) {
                std::ofstream(live, std::ios::app) << command << "\n";
                return wait_for([&] { return log_has(awaited); });
            };
            if (wait_for([&] { return log_has("[main] the front end's entry routine runs"); }))
                steps(send);
            if (!send("QUIT", "[quit] the process ends"))
                ::kill(child, SIGTERM);
        });
    }

    // The word a PEEK of `address` printed last.
    uint32_t peeked(uint32_t address) const {
        const std::string text = log();
        const std::string line = "[peek] " + hex_word(address) + ": ";
        const std::size_t at = text.rfind(line);
        return at == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(text.substr(at + line.size(), 8), nullptr, 16));
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-game-data-" + std::to_string(::getpid()));
    const Program program{VELMOR_TEST_PROGRAM, folder};
    std::vector<uint8_t> credits;
};

std::string peek(uint32_t address) { return "PEEK " + std::to_string(address) + " 1"; }

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(GameDataStart, TeamsReachTheFrontEndAndAddedFilesTheGamesOwnSearch) {
    put_credits(48);
    const std::string found_line = "[peek] " + hex_word(lookup_result) + ": 00000001 ";
    const auto run = run_game([&](const Send& send) {
        // The mod looks before each logic frame: its words are read, one
        // answer after the other, until they say it found the file.
        const std::string answer = "[peek] " + hex_word(lookup_result) + ": ";
        for (std::size_t answers = 1; !log_has(found_line); ++answers) {
            std::ofstream(folder / "live.txt", std::ios::app) << "PEEK " << lookup_result << " 3\n";
            if (!wait_for([&] { return count_of(log(), answer) >= answers; }))
                break;
        }
        send(peek(first_team_record + 0x58), "[peek] " + hex_word(first_team_record + 0x58));
        send(peek(first_uniform), "[peek] " + hex_word(first_uniform));
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;

    // The new image: the two files of the cartridge and the page after them,
    // its bytes from the first 16-byte boundary after the image's end.
    const std::vector<uint8_t> rom = quarn_test::make_test_rom();
    const std::size_t image_end = (rom.size() + 15) / 16 * 16;
    const uint32_t uniform_id = static_cast<uint32_t>(rom[0x717D0 + 2] << 8 | rom[0x717D0 + 3]);
    const std::string text = log();
    for (const std::string& line :
         {std::string("[e32] credits page\n"), std::string("[fs] 1 file(s) added: TOC 2 -> 3 entries\n"),
          std::string("[e32] store: the original 31 teams\n"),
          found_line + hex_word(static_cast<uint32_t>(credits.size())) + " " +
              hex_word(static_cast<uint32_t>(image_end)) + "\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(peeked(first_team_record + 0x58), 0x80710000u) << "the record points at the player table";
    EXPECT_EQ(peeked(first_uniform), 0x0A000000u | uniform_id) << "an art word";
}

// A state carries the names of the game's files: a run with other added
// files refuses it; a run with the same names takes it and points the
// game's table at its own image (here the page's size differs).
TEST_F(GameDataStart, StatesKeepToTheirGameFiles) {
    put_credits(48);
    const auto saved = run_game([](const Send& send) { send("SAVESTATE", "[status] Slot 1: state saved"); });
    ASSERT_TRUE(saved.exited_with(0)) << saved.terminal;

    fs::remove(program.app_folder() / "art" / "credits.wms");
    const std::string refusal = "[status] This state was saved with other Add-Ons (art, uniforms or a different "
                                "2026 Season), so it can't be loaded now.\n";
    const auto refused = run_game([&](const Send& send) { send("LOADSTATE", refusal); });
    EXPECT_TRUE(refused.exited_with(0)) << refused.terminal;
    EXPECT_TRUE(log_has(refusal)) << log();
    EXPECT_FALSE(log_has("[savestate] restored")) << log();

    put_credits(64);
    constexpr uint32_t table_pointer = 0x8005BDF4;
    uint32_t page_size = 0;
    const auto loaded = run_game([&](const Send& send) {
        send("LOADSTATE", "[savestate] restored: ");
        send(peek(table_pointer), "[peek] " + hex_word(table_pointer));
        // The page is the table's third entry; its size follows its name.
        const uint32_t size_word = peeked(table_pointer) + 2 * 40 + 24;
        send(peek(size_word), "[peek] " + hex_word(size_word));
        page_size = peeked(size_word);
    });
    EXPECT_TRUE(loaded.exited_with(0)) << loaded.terminal;
    EXPECT_TRUE(log_has("[savestate] file table: 1 of 3 entries moved to this run's ROM image\n")) << log();
    EXPECT_EQ(page_size, 64u);
}

} // namespace
