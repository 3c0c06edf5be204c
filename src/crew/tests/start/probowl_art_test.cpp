// The all-star art at game start: the art files of the content roots and
// the app folder join the game's files, and the codes' art goes into the
// team records once the game's table holds them. The game's files are
// committed once per process, so no other test of this program uses them.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"

#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "probowl_meta.hpp"

#include <crew/probowl.hpp>

#include <boot/names.hpp>

#include <content/content_dirs.hpp>
#include <content/game_files.hpp>
#include <content/team_live.hpp>

#include <dideve/rom.hpp>
#include <divederirid/context.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> art(char fill, size_t size = 32) {
    std::vector<uint8_t> bytes(size, static_cast<uint8_t>(fill));
    bytes[0] = 'w';
    bytes[1] = 'n';
    return bytes;
}

void put(const fs::path& path, const std::vector<uint8_t>& bytes) {
    content_test::write_text(path, std::string(bytes.begin(), bytes.end()));
}

// The game's file table in console RAM, holding `count` entries.
void put_ram_file_count(velmor_test::ConsoleRam& ram, uint32_t count) {
    // A free place of RAM for the table's header.
    constexpr uint32_t header = dideve::memory::console_base + 0x100000;
    ram.write_word(boot::fs_header, header);
    ram.write_word(header + 12, count);
}

class ProBowlArt : public crew_test::CrewTest {};

TEST_F(ProBowlArt, TheArtJoinsTheGamesFilesAndTheTeamRecords) {
    const fs::path season = app() / "paks" / "season2026";
    content_test::write_text(season / "pak.json", R"({"format": "quarn-pak/1", "id": "season2026"})");
    content_test::write_text(season / "packs" / "quarn2026" / "pack.json", "{}");
    forget_cached_files();
    ASSERT_EQ(quarn::content_dirs().size(), 2u);

    put(resources() / "probowl" / "pb_lg_l.wms", art('a'));
    put(resources() / "probowl" / "pb_win_l.wms", art('p'));
    put(season / "probowl" / "pb_lg_l.wms", art('b', 40));
    put(season / "probowl" / "pb_ls_l.wms", art('s'));
    put(season / "probowl" / "pb_win_l.wms", art('q'));
    put(app() / "probowl" / "pb_lg_l.wms", art('c'));
    // Too short, not the art format, the extension's case, not a "pb_" file.
    put(resources() / "probowl" / "pb_short_l.wms", art('x', 31));
    std::vector<uint8_t> other = art('y');
    other[1] = 'x';
    put(resources() / "probowl" / "pb_bad_l.wms", other);
    put(resources() / "probowl" / "pb_case_l.WMS", art('z'));
    put(app() / "probowl" / "lg_l.wms", art('z'));

    std::vector<uint8_t> rom(0x1000, 0);
    velmor_test::game_data::put_file_system(rom, {{"text.bin", std::vector<uint8_t>(64, 't')}});
    dideve::set_rom_contents(std::move(rom));
    testing::internal::CaptureStderr();
    quarn::probowl_register_files();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[probowl] 6 art files\n");
    quarn::fs_commit_files();

    EXPECT_EQ(quarn::rom_file("~pb_lg_l.wms"), art('c')) << "the app folder's over the season pack's";
    EXPECT_EQ(quarn::rom_file("~pb_win_l.wms"), art('q')) << "the season pack's over the program's";
    EXPECT_EQ(quarn::rom_file("~pb_ls_l.wms"), art('s'));
    for (const char* name : {"pb_short_l.wms", "pb_bad_l.wms", "pb_case_l.WMS", "pb_case_l.wms", "lg_l.wms"})
        EXPECT_EQ(quarn::fs_file_index(name), -1) << name;
    const int logo = quarn::fs_file_index("pb_lg_l.wms");
    ASSERT_GE(logo, 0);

    crew_test::franchises = {"NYG", "DAL", "KC"};
    crew_test::probowl_sides[0] = true;
    quarn::crew::save_meta("PRO_LEFT", {"NYX", 0});
    quarn::crew::names_pending = true;
    velmor_test::ConsoleRam ram;
    ram.write_word(quarn::crew::ram::human_slots, 0x2);
    ram.write_word(quarn::crew::ram::chosen_slot[0], 1);
    ram.write_word(quarn::crew::ram::chosen_slot[1], 0xFFFFFFFFu);
    quarn::teamdata::live::set_art(ram.rdram(), 1, 1, 77);

    put_ram_file_count(ram, static_cast<uint32_t>(logo));
    quarn::probowl_names(ram.rdram());
    EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 1), "NYX");
    EXPECT_EQ(quarn::teamdata::live::art(ram.rdram(), 1, 1), 77) << "a file the game's table does not hold yet";
    put_ram_file_count(ram, static_cast<uint32_t>(logo) + 1);
    quarn::probowl_names(ram.rdram());
    EXPECT_EQ(quarn::teamdata::live::art(ram.rdram(), 1, 1), logo + 1);

    quarn::crew::names_pending = false;
    crew_test::probowl_sides[0] = false;
    crew_test::franchises.clear();
}

} // namespace
