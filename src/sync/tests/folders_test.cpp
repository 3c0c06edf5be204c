// Save folders, their names and labels, the season files they keep and the
// lineage their paks and kept copies make.
#include "devices.hpp"

#include <sync/folders.hpp>
#include <sync/lineage.hpp>
#include <sync/plan.hpp>
#include <sync/season_files.hpp>

namespace sync_test {
namespace {

using namespace quarn::savesync;

class SaveFolders : public Devices {};

TEST_F(SaveFolders, NamesParseOnlyInTheirForms) {
    struct Case {
        std::string name;
        bool ok;
        std::string label;
    };
    // The cases sit at the edges of the rule. An id may contain dots, as p.1_x does, yet ".." is
    // refused, since as a path it would lead out of the packs folder. The id of 65 letters is one
    // over the longest that is taken, which the check of 64 after the loop confirms.
    const std::vector<Case> cases{
        {"", true, "Original 1999"},
        {"original", true, "Original 1999"},
        {"original/packs/nfl-2026", true, "Standard (nfl-2026)"},
        {"advanced/default", true, "Advanced"},
        {"original/advanced/p.1_x", true, "Advanced (p.1_x)"},
        {"original/original", false, ""},
        {"packs", false, ""},
        {"packs/p/extra", false, ""},
        {"season", false, ""},
        {"packs/..", false, ""},
        {"packs/a b", false, ""},
        {"packs/" + std::string(65, 'x'), false, ""},
        {"/packs/p", false, ""},
    };
    for (const Case& c : cases) {
        const FolderId id = parse_folder(c.name);
        EXPECT_EQ(id.ok, c.ok) << c.name;
        // A refused name has no label to compare, so the empty labels in the table are
        // placeholders.
        if (c.ok) {
            EXPECT_EQ(folder_label(id), c.label) << c.name;
        }
    }
    EXPECT_TRUE(valid_pack_id(std::string(64, 'x')));
    EXPECT_FALSE(valid_pack_id(""));
}

// Without a saves folder the list is empty; once it exists, the empty name stands for saves
// itself, even with no pak in it. "original" is listed because making the folders below it made it
// too. The id with a blank, the id of 65 letters and the plain file are left out, and "packs/." is
// just the packs folder again. The comparison also fixes the order of the names.
TEST_F(SaveFolders, OnlyExistingFoldersWithValidPackIdsAreListed) {
    EXPECT_TRUE(pak_folders(env('a')).empty());
    const fs::path saves = config('a') / "saves";
    fs::create_directories(saves);
    EXPECT_EQ(pak_folders(env('a')), std::vector<std::string>{""});
    for (const char* folder :
         {"original/advanced/default", "packs/p1", "packs/with space", "packs/.", "original/packs/p2"})
        fs::create_directories(saves / folder);
    fs::create_directories(saves / "packs" / std::string(65, 'x'));
    sync_test::write_file(saves / "packs" / "file", {1});
    EXPECT_EQ(pak_folders(env('a')),
              (std::vector<std::string>{"", "original", "original/advanced/default", "original/packs/p2", "packs/p1"}));
}

// Only the advanced folder below "original" is led elsewhere, to the season folder of the advanced
// folder with the same id. A pack below "original" keeps its seasons in its own folder.
TEST_F(SaveFolders, AnOriginalAdvancedFolderKeepsItsSeasonsBesideTheOther) {
    const fs::path saves = config('a') / "saves";
    EXPECT_EQ(season_of(saves / "original" / "advanced" / "p1"), saves / "advanced" / "p1" / "season");
    EXPECT_EQ(season_of(saves / "advanced" / "p1"), saves / "advanced" / "p1" / "season");
    EXPECT_EQ(season_of(saves / "original" / "packs" / "p1"), saves / "original" / "packs" / "p1" / "season");
}

TEST_F(SaveFolders, SeasonFilesAreCheckedAndNamedByTheirContents) {
    // Week 21 and team index 40 are stored as given. With one team code in the file the index
    // points at none, which leaves the team empty but the file valid.
    const Bytes good = season_file({0x1234, 4, 40, 21, {"NYG"}});
    AdvInfo info = adv_info(good);
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.id, 0x1234u);
    EXPECT_EQ(info.gen, 4u);
    EXPECT_EQ(info.crc, season_crc(good));
    EXPECT_EQ(info.week, 21);
    EXPECT_EQ(info.team, "") << "team index 40 names no team";
    EXPECT_EQ(adv_name(0x1234, 4), "season-0000000000001234-4.adv");
    Bytes version1 = good;
    // Byte 8 is the low byte of the version. The stored CRC no longer fits either, but the version
    // is still reported for a file that is not ok.
    version1[8] = 1;
    info = adv_info(version1);
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.version, 1u);
    EXPECT_FALSE(adv_info(Bytes(good.begin(), good.end() - 1)).ok);

    // A file under another generation's name is left out, and the stub
    // that expects a file of that name finds one whose CRC differs.
    const fs::path folder = config('a') / "saves" / "original";
    // Generation 4 stored under the name of generation 3. season_files goes by the contents and
    // drops it, while pair_ok looks up the name the pak's stub calls for, finds this file and
    // compares the CRC. Removing the file changes the reason to "no file", and writing the real
    // generation 3 makes the pair whole.
    sync_test::write_file(folder / "season" / "season-0000000000001234-3.adv", good);
    const Bytes gen3 = season_file({0x1234, 3, 0, 0, {"NYG"}});
    sync_test::write_file(folder / "quarn2000_pak1.mpk", pak_with({gen3}));
    EXPECT_TRUE(season_files(folder).empty());
    std::string reason;
    EXPECT_FALSE(pair_ok(folder, &reason));
    EXPECT_EQ(reason, "season 0000000000001234 gen 3: its file's CRC differs");
    fs::remove(folder / "season" / "season-0000000000001234-3.adv");
    EXPECT_FALSE(pair_ok(folder, &reason));
    EXPECT_EQ(reason, "season 0000000000001234 gen 3: no file");
    sync_test::write_file(folder / "season" / "season-0000000000001234-3.adv", gen3);
    EXPECT_TRUE(pair_ok(folder, &reason));
    EXPECT_EQ(season_files(folder).size(), 1u);
}

// Each mark comes from a different place: generation 1 from the .bak pak, season 8 from a pak in
// the history, season 9 from a season file there whose name says nothing, so its contents must be
// read. Generation 2 is both in the pak passed in and in the season folder, yet gives one mark.
TEST_F(SaveFolders, LineageGathersEveryGenerationTheSavesHeld) {
    const Bytes gen1 = season_file({7, 1, 0, 0, {}});
    const Bytes gen2 = season_file({7, 2, 0, 0, {}});
    const Bytes other = season_file({8, 5, 0, 0, {}});
    const Bytes history_only = season_file({9, 9, 0, 0, {}});
    const fs::path folder = config('a') / "saves";
    sync_test::write_file(folder / "quarn2000_pak1.mpk.bak", pak_with({gen1}));
    sync_test::write_file(folder / "pak_history" / "quarn2000_pak1-20250101-100000.mpk", pak_with({other}));
    sync_test::write_file(folder / "pak_history" / "anything.adv", history_only);
    sync_test::write_file(folder / "season" / "season-0000000000000007-2.adv", gen2);
    const Lineage marks = lineage(folder, pak_with({gen2}));
    EXPECT_EQ(marks, (Lineage{{7, 1, season_crc(gen1)},
                              {7, 2, season_crc(gen2)},
                              {8, 5, season_crc(other)},
                              {9, 9, season_crc(history_only)}}));
    // What counts is the game's note and not its seasons: a pak with the note but no stubs is not
    // blank, while an image without the note is. Zeros one byte short of a full pak are blank as
    // well.
    EXPECT_TRUE(blank(Bytes(32767, 0)));
    EXPECT_TRUE(blank(paks_test::blank_image()));
    EXPECT_FALSE(blank(pak_with({})));
}

TEST_F(SaveFolders, APakKeepsTheHighestGenerationOfEachSeason) {
    const Bytes gen1 = season_file({7, 1, 0, 0, {}});
    const Bytes gen2 = season_file({7, 2, 0, 0, {}});
    // The older generation sits in the later slot, so simply keeping the last stub read would give
    // generation 1 and fail here.
    EXPECT_EQ(pak_seasons(pak_with({gen2, gen1})), (SeasonMap{{7, {2, season_crc(gen2)}}}));
    // Bytes too short to be a pak give an empty map.
    EXPECT_TRUE(pak_seasons(Bytes(100, 0)).empty());
}

} // namespace
} // namespace sync_test
