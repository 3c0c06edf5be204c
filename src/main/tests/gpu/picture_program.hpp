// The picture test's program made ready to start: its cartridge imported
// and the code mod that keeps the display on, draws the cartridge's picture
// in every frame's scene instead of the game's sprites and has the
// controllers read at each retrace enabled, so that the game builds and submits a frame each logic frame
// through its own task path and reads its controllers as it runs.
#pragma once

#include "../function_address.hpp"
#include "../picture_rom.hpp"
#include "../rom_files.hpp"
#include "program_run.hpp"

#include <boot/functions.hpp>
#include <main_segment/functions.hpp>

#include <velmor_test/mod_code_fixture.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace quarn_test {

// `frame_start` is the mod's replacement of the hooks before each logic
// frame: "game_picture_frame_start", or "game_picture_match_start", which
// also has a play of a match under way.
inline void prepare_picture_program(const Program& program, const std::filesystem::path& folder,
                                    const char* frame_start = "game_picture_frame_start") {
    quarn_test::write_bytes(folder / "game.z64", picture::make_picture_rom());
    ASSERT_TRUE(
        program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    velmor_test::ModCodeFixture code(velmor_test::MipsElf(std::string(MIPS_FIXTURES) + "/game_picture_mod.elf"), {});
    // The mod replaces the run of the hooks before each logic frame and the
    // drawing of the frame's scene.
    code.add_replacement(frame_start, main_segment::section_rom, address_of(func_80275760));
    code.add_replacement("game_picture_scene", main_segment::section_rom, address_of(func_8027B2BC));
    for (dideve_func_t* drawer : {sprites_draw_fg, sprites_draw_bg})
        code.add_replacement("game_picture_no_sprites", boot::section_rom,
                             address_of(drawer, boot::section().functions));
    const std::filesystem::path mod = program.app_folder() / "mods" / "game_picture";
    std::filesystem::create_directories(mod);
    std::ofstream(mod / "mod.json", std::ios::binary)
        << R"({"game_id": "quarn2026", "id": "game_picture", "display_name": "Game picture", "version": "1.0.0",)"
           R"( "authors": ["Tester"], "minimum_dideve_version": "0.0.0"})";
    quarn_test::write_bytes(mod / "mod_syms.bin", code.symbol_file());
    quarn_test::write_bytes(mod / "mod_binary.bin", code.binary());
    // Mods with code are enabled by the user only.
    std::ofstream(program.app_folder() / "mods.json", std::ios::binary) << R"({"enabled_mods": ["game_picture"]})";
}

} // namespace quarn_test
