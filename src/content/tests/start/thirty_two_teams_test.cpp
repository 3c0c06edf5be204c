// The store of the 32-team game: the ROM's 31 teams and the 32nd franchise
// of "houston.json" with its images, or a stand-in in the Titans' art when
// there is no usable file; the 1999 game keeps its 31.
#include "../captured_log.hpp"
#include "game_start.hpp"

#include <content/game_files.hpp>
#include <content/team_tables.hpp>
#include <content/thirty_two_teams.hpp>
#include <quarn/notices.hpp>

#include <dideve/rom.hpp>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace quarn::teamdata;
using content_test::game_start;
using content_test::logged;

// Team indices in the store. The 32nd franchise is appended at index 31, so the ROM's teams have
// the same index with or without it.
constexpr int titans = 29;
constexpr int cowboys = 8;
constexpr int giants = 22;

std::string build() { return content_test::build_store(); }

// Loads the ROM's teams into a store of its own, so the tests compare the built store with the
// source records and not with itself.
std::vector<Team> rom_teams() {
    Store loaded;
    original::load(loaded, game_start().rom, {});
    return loaded.teams;
}

// An unknown name has index -1 and so gives id 0, the same value a team record holds for art it
// does not have.
uint16_t id_of(const std::string& name) { return static_cast<uint16_t>(quarn::fs_file_index(name) + 1); }

TEST(ThirtyTwoTeams, TheThirtySecondComesFromItsFile) {
    EXPECT_EQ(build(), "[e32] store: 32 teams (Texans the 32nd)\n");
    EXPECT_EQ(original::layout_in_force(), original::Layout::moved);
    const Store built = *store();
    ASSERT_EQ(built.teams.size(), 32u);
    const Team& houston = built.teams[31];
    EXPECT_EQ(houston.franchise, "HOU");
    EXPECT_EQ(houston.nickname_text(), "Texans");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(houston.select.data())), "HOUSTON");
    EXPECT_EQ(houston.abbr, (std::array<uint8_t, 4>{'H', 'O', 'U', 0}));
    EXPECT_EQ(houston.tail4, (std::array<uint8_t, 4>{'H', 'O', 'U', 0})) << "three letters of the prefix";
    // Everything else is the Titans' record.
    const Team base = rom_teams()[titans];
    EXPECT_EQ(houston.cpu_off, base.cpu_off);
    EXPECT_EQ(houston.ratings, base.ratings);
    // The player slots are inherited only in part: the last names are the Titans', while each call
    // must be 0 and not the Titans' value.
    for (int slot = 0; slot < 16; ++slot) {
        EXPECT_EQ(houston.last(slot), base.last(slot));
        EXPECT_EQ(houston.players[static_cast<std::size_t>(slot)].call, 0) << "the calls are cleared";
    }
    EXPECT_EQ(houston.art[art_logo], id_of("hou_logo.wms"));
    // Needed beside the line above: if the logo had not been added, id_of would give 0 as well,
    // and two zeros would compare equal.
    EXPECT_NE(houston.art[art_logo], 0);
    EXPECT_EQ(houston.art[art_small_logo], 0) << "a file that was not added";
    EXPECT_EQ(houston.vs_helmet_right, 0) << "a value that is no file name";
    EXPECT_EQ(houston.uniform_part(5, 0), id_of("hou_jersey.wms"));
    EXPECT_EQ(houston.uniform_part(9, 1), id_of("hou_logo.wms"));
    EXPECT_EQ(houston.uniform_part(0, 0), 0);
    EXPECT_EQ(built.teams[cowboys].franchise, "DAL");
    EXPECT_EQ(built.teams[giants].vs_helmet_right, id_of("vrnyg.wms")) << "the franchise's right-side helmet";
    EXPECT_EQ(quarn::fs_file_index("vrabcd.wms"), -1) << "four letters are no franchise code";
    EXPECT_EQ(quarn::fs_file_index("hou_tail.wms"), -1) << "the extension must be .wms exactly";
}

// The file's "no_clash" list spares Dallas and New York's Giants. The relation has to hold both
// ways, so row 31 and column 31 are both checked; j = 31 is included, where Houston clashes with
// itself.
TEST(ThirtyTwoTeams, TheThirtySecondClashesWithAllItsFileDoesNotSpare) {
    build();
    const Store built = *store();
    Store loaded;
    original::load(loaded, game_start().rom, {});
    for (int j = 0; j < 32; ++j) {
        const bool spared = j == cowboys || j == giants;
        EXPECT_EQ(built.clashes(31, j), !spared) << j;
        EXPECT_EQ(built.clash[static_cast<std::size_t>(j)][31], !spared) << j;
    }
    // Each ROM row has grown by one column for Houston, so only its first 31 entries are compared;
    // adding a team must not change how the others clash with each other.
    for (std::size_t r = 0; r < 31; ++r)
        EXPECT_EQ(std::vector<bool>(built.clash[r].begin(), built.clash[r].begin() + 31), loaded.clash[r]) << r;
}

TEST(ThirtyTwoTeams, TheGameAsItShippedKeepsItsThirtyOne) {
    EXPECT_EQ(content_test::build_store(true), "[e32] store: the original 31 teams\n");
    const Store built = *store();
    ASSERT_EQ(built.teams.size(), 31u);
    EXPECT_EQ(built.teams[cowboys].franchise, "DAL");
    EXPECT_EQ(built.teams[titans].franchise, "TEN");
}

// A file that is missing, broken or of another shape gives the stand-in:
// the Titans' record as "Expansion", clashing with all but Dallas.
TEST(ThirtyTwoTeams, WithoutAUsableFileAStandInPlays) {
    // The broken files are written to the app folder, where the build reads them. The folder is
    // removed at the end, as a later build in the same program would otherwise read the last
    // broken file.
    const fs::path file = game_start().app / "houston" / "houston.json";
    const std::string stand_in = "[e32] no houston.json (the 2026 Season pak brings it): a stand-in 32nd team in the "
                                 "Titans' art\n[status] Houston's art is missing: Houston wears the Titans' for now\n";
    const std::pair<std::string, std::string> cases[] = {
        {"[1, 2]", "[e32] houston.json: not an object: read as no file\n"},
        {"{}", ""},
        {"null", ""},
        {R"({"no_clash": "DAL"})",
         "[e32] houston.json: \"no_clash\" must be a list of franchise codes: read as no file\n"},
        {R"({"city": 7})", "[e32] houston.json: \"city\" must be text: read as no file\n"},
        {R"({"art": {}, "uniform": {"home": [], "away": []}})",
         "[e32] houston.json: \"uniform\" must hold \"home\" and \"away\", ten files each: read as no file\n"},
    };
    // The store is built anew for each text, so a case sees nothing of the one before it.
    for (const auto& [text, reason] : cases) {
        content_test::put_file(file, content_test::text_bytes(text));
        EXPECT_EQ(build(), reason + stand_in + "[e32] store: 32 teams (Expansion the 32nd)\n") << text;
        const Store built = *store();
        const Team& expansion = built.teams[31];
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(expansion.city.data())), "Expansion");
        EXPECT_EQ(expansion.abbr, (std::array<uint8_t, 4>{'E', 'X', 'P', 0}));
        EXPECT_EQ(expansion.franchise, "HOU");
        EXPECT_EQ(expansion.uniform, rom_teams()[titans].uniform) << "the Titans' art";
        EXPECT_FALSE(built.clashes(31, cowboys));
        EXPECT_TRUE(built.clashes(31, giants));
    }
    // The comma before the closing brace is the error. The rest of the message is the JSON
    // library's wording, so only the start of the log is compared.
    content_test::put_file(file, content_test::text_bytes(R"({"city": "Houston",})"));
    std::string log = build();
    EXPECT_EQ(log.rfind("[e32] houston.json: [json.exception.parse_error", 0), 0u) << log;
    // A number no type holds is told as the parser tells it, and is no crash.
    content_test::put_file(file, content_test::text_bytes(R"({"city": 1e999})"));
    log = build();
    EXPECT_EQ(log.rfind("[e32] houston.json: [json.exception.out_of_range.406] number overflow", 0), 0u) << log;
    fs::remove_all(file.parent_path());
}

// A slot is taken modulo the number of teams, negative ones included: with 20 teams, 27 gives 7
// and -1 gives 19. With a single team the slot comes back unchanged, where a modulo would have
// made it 0.
TEST(ThirtyTwoTeams, SlotsWrapOverTheStoresTeams) {
    build();
    edit_store()->teams.resize(20);
    EXPECT_EQ(quarn::e32_team_of_slot(27), 7);
    EXPECT_EQ(quarn::e32_team_of_slot(-1), 19);
    edit_store()->teams.resize(1);
    EXPECT_EQ(quarn::e32_team_of_slot(27), 27) << "one team is no game of teams";
}

} // namespace
