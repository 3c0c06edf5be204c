// The program's game start goes through the mod system: with a mods folder
// holding an enabled code mod built with the MIPS cross tools and a mod for
// another game, the scan refuses the second with its message, the start
// loads the first, and the game runs on. A zipped texture pack in the mods
// folder is a mod of its own, opened without a manifest.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <velmor_test/mod_code_fixture.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string manifest(const std::string& id, const std::string& game) {
    return R"({"game_id": ")" + game + R"(", "id": ")" + id + R"(", "display_name": "Mod )" + id +
           R"(", "version": "1.0.0", "authors": ["Tester"], "minimum_dideve_version": "0.0.0"})";
}

// A fresh app folder with the test ROM imported.
class ProgramStartMods : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        quarn_test::write_bytes(folder / "game.z64", quarn_test::make_test_rom());
        ASSERT_TRUE(
            program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    }

    void TearDown() override { fs::remove_all(folder); }

    // Starts the game and ends the program once the game's first process
    // has loaded the front end.
    quarn_test::ProgramRun run_to_front_end() const {
        const fs::path log_path = program.app_folder() / "quarn.log";
        const auto run = program.run({"--game", "quarn2026"}, {}, [&](pid_t child) {
            velmor_test::wait_until([&] { return read_text(log_path).find(front_end_loaded) != std::string::npos; },
                                    program.progress());
            ::kill(child, SIGTERM);
        });
        EXPECT_NE(read_text(log_path).find(front_end_loaded), std::string::npos)
            << "the game runs with the mods loaded";
        return run;
    }

    const std::string front_end_loaded = "[quarn] loaded ovl_b (ROM 0xDE350 -> 0x802EFE70)";
    const fs::path folder = fs::temp_directory_path() / ("velmor-mods-start-" + std::to_string(::getpid()));
    const Program program{VELMOR_TEST_PROGRAM, folder};
};

TEST_F(ProgramStartMods, AnEnabledCodeModLoadsAndAModForAnotherGameIsRefused) {
    const fs::path mods = program.app_folder() / "mods";
    const velmor_test::ModCodeFixture code(velmor_test::MipsElf(std::string(MIPS_FIXTURES) + "/program_mod.elf"), {});
    write_text(mods / "program_mod" / "mod.json", manifest("program_mod", "quarn2026"));
    quarn_test::write_bytes(mods / "program_mod" / "mod_syms.bin", code.symbol_file());
    quarn_test::write_bytes(mods / "program_mod" / "mod_binary.bin", code.binary());
    write_text(mods / "stranger" / "mod.json", manifest("stranger", "other_game"));
    // Mods with code are enabled by the user only.
    write_text(program.app_folder() / "mods.json", R"({"enabled_mods": ["program_mod"]})");

    const auto run = run_to_front_end();
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    for (const std::string& line : std::vector<std::string>{"Opening mod program_mod\n", "Loading mod program_mod\n",
                                                            "Error opening mod " + (mods / "stranger").string() +
                                                                ": Mod is for a different game (other_game)\n"}) {
        EXPECT_NE(run.terminal.find(line), std::string::npos) << line << "\n" << run.terminal;
    }
    EXPECT_EQ(run.terminal.find("Error loading mods"), std::string::npos) << run.terminal;
}

TEST_F(ProgramStartMods, AZippedTexturePackIsAModOfItsOwn) {
    const fs::path mods = program.app_folder() / "mods";
    fs::create_directories(mods);
    const std::string database = R"({"configuration": {"hashVersion": 5}, "textures": []})";
    quarn_test::write_zip(mods / "grass.ltz",
                          {{"lantern.json", std::vector<uint8_t>(database.begin(), database.end())}});

    const auto run = run_to_front_end();
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_NE(run.terminal.find("Opening mod grass\n"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Skipping non-mod grass.ltz"), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("Loading mod grass\n"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Error loading mods"), std::string::npos) << run.terminal;
}

} // namespace
