// The list of installed add-ons: one row per roster pack and rules file, at
// most one for uniform sets, art and announcer files, the season pack first.
#include "addon_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using addon_test::AddonTest;
using quarn::addons::Item;
using quarn::addons::scan;

namespace {

// Picks one text field out of every row, in list order, so that a test can compare a whole column
// at once; `field` is a pointer to a member, such as &Item::title.
std::vector<std::string> column(const std::vector<Item>& items, std::string Item::*field) {
    std::vector<std::string> values;
    for (const Item& item : items)
        values.push_back(item.*field);
    return values;
}

using Texts = std::vector<std::string>;

TEST_F(AddonTest, NothingInstalledGivesNoRows) { EXPECT_TRUE(scan().empty()); }

// Each pack has its own folder, and the names "a" to "h" are in the order in which the rows are
// expected, so row i belongs to packs[i].
TEST_F(AddonTest, RosterPackRowsReadTitleTeamsAndLeague) {
    struct Pack {
        const char* folder;
        const char* json;
        const char* title;
        const char* detail;
    };
    // The title falls back to the folder name, and so does the detail when there are neither teams
    // nor a league. A "league" of 0 still counts as a league, null teams count as 0, and "1 teams"
    // has no singular. A document that isn't an object, an empty file or a title that isn't text
    // makes the pack unreadable, but it keeps its row.
    const Pack packs[] = {
        {"a",
         R"({"title": "X", "teams": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32], "league": 0})",
         "X", "32 teams, a league"},
        {"b", R"({"league": true})", "b", "a league"},
        {"c", "{}", "c", "c"},
        {"d", R"({"teams": ["one"]})", "d", "1 teams"},
        {"e", R"({"teams": null})", "e", "0 teams"},
        {"f", "[1, 2]", "f", "pack.json can't be read"},
        {"g", "", "g", "pack.json can't be read"},
        {"h", R"({"title": 7})", "h", "pack.json can't be read"},
    };
    for (const Pack& pack : packs)
        content_test::write_text(app() / "packs" / pack.folder / "pack.json", pack.json);
    // Neither a folder without pack.json nor a loose file in packs gives a row, so the count below
    // must equal the number of table entries.
    fs::create_directories(app() / "packs" / "no_file");
    content_test::write_text(app() / "packs" / "active.txt", "a");

    const std::vector<Item> items = scan();
    ASSERT_EQ(items.size(), std::size(packs));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, "ROSTERS");
        EXPECT_EQ(items[i].title, packs[i].title) << packs[i].folder;
        EXPECT_EQ(items[i].detail, packs[i].detail) << packs[i].folder;
        EXPECT_EQ(fs::path(items[i].path), app() / "packs" / packs[i].folder);
    }
}

// The list is built on the UI thread: a FIFO under the pack's name (no
// writer will ever come) and a small file of endless "[" are unreadable
// packs, not a frozen screen or a document built from all of them.
TEST_F(AddonTest, APackFileThatIsNoFileOrNestsWithoutEndIsUnreadable) {
    fs::create_directories(app() / "packs" / "fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, so the scan has to see that
    // this is no regular file before it opens it.
    ASSERT_EQ(::mkfifo((app() / "packs" / "fifo" / "pack.json").c_str(), 0600), 0);
    // 8u << 20 is 8,388,608 brackets, each opening one more level of nesting.
    content_test::write_text(app() / "packs" / "nested" / "pack.json", std::string(8u << 20, '['));

    // Both packs must still be listed, each with the message for an unreadable file.
    const std::vector<Item> items = scan();
    EXPECT_EQ(column(items, &Item::title), (Texts{"fifo", "nested"}));
    EXPECT_EQ(column(items, &Item::detail), (Texts{"pack.json can't be read", "pack.json can't be read"}));
}

// Fills every kind of folder with files that count and files that don't, then checks the rows
// column by column.
TEST_F(AddonTest, UniformArtAnnouncerAndRulesRowsCount) {
    // Three set folders under two teams. They are empty, so the folders themselves are counted; KC
    // has no set and doesn't count as a team.
    fs::create_directories(app() / "uniforms" / "DEN" / "classic");
    fs::create_directories(app() / "uniforms" / "DEN" / "throwback");
    fs::create_directories(app() / "uniforms" / "GB" / "classic");
    fs::create_directories(app() / "uniforms" / "KC");
    // A.WMS and the deeper b.wms make the "2 images": sub-folders are searched and letter case is
    // ignored, but the .png isn't counted.
    content_test::write_text(app() / "art" / "files" / "A.WMS", "a");
    content_test::write_text(app() / "art" / "files" / "deeper" / "b.wms", "b");
    content_test::write_text(app() / "art" / "files" / "c.png", "c");
    // Only the .wbk file counts as a sound bank, so these three files make one.
    content_test::write_text(app() / "announcer" / "calls.wbk", "w");
    content_test::write_text(app() / "announcer" / "calls.ptr", "p");
    content_test::write_text(app() / "announcer" / "calls.bfx", "b");
    // The title is the file name without its extension, whichever letter case that has. The text
    // file and the folder named like a rules file give no row.
    content_test::write_text(app() / "rules" / "My Rules 1.json", "{}");
    content_test::write_text(app() / "rules" / "b.JSON", "{}");
    content_test::write_text(app() / "rules" / "notes.txt", "");
    fs::create_directories(app() / "rules" / "folder.json");

    const std::vector<Item> items = scan();
    EXPECT_EQ(column(items, &Item::kind), (Texts{"UNIFORMS", "ART", "ANNOUNCER", "RULES", "RULES"}));
    EXPECT_EQ(column(items, &Item::title), (Texts{"3 uniform sets", "2 images", "1 sound bank", "My Rules 1", "b"}));
    EXPECT_EQ(column(items, &Item::detail),
              (Texts{"for 2 teams, cycled with △ at team select",
                     "logos, banners, helmets and more, in place of the game's own", "team name calls",
                     "in Rules → Quick Setup", "in Rules → Quick Setup"}));
    // The single art row points at the whole folder, while each rules row points at its own file.
    EXPECT_EQ(fs::path(items[1].path), app() / "art" / "files");
    EXPECT_EQ(fs::path(items[4].path), app() / "rules" / "b.JSON");
}

// The team is put in the singular but the sets are not. A .ptr file without a .wbk gives no
// announcer row, so one row is all there is.
TEST_F(AddonTest, OneSetOfOneTeamAndNoSoundBanks) {
    fs::create_directories(app() / "uniforms" / "DEN" / "classic");
    content_test::write_text(app() / "announcer" / "calls.ptr", "p");
    const std::vector<Item> items = scan();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "1 uniform sets");
    EXPECT_EQ(items[0].detail, "for 1 team, cycled with △ at team select");
}

// A rules file is installed as well, since with the season pack alone the order would show
// nothing.
TEST_F(AddonTest, TheSeasonPackComesFirstWithItsVersion) {
    std::string error;
    // The test can't go on without an installed pack, so a failure ends it here with the
    // installer's message.
    ASSERT_TRUE(quarn::pak_install_bytes(content_test::SeasonPakBuilder("3").bytes(), "", error)) << error;
    content_test::write_text(app() / "rules" / "r.json", "{}");
    const std::vector<Item> items = scan();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, "SEASON");
    EXPECT_EQ(items[0].title, "2026 Season");
    EXPECT_EQ(items[0].detail, "version 3: rosters, lineups, uniforms, team art, Houston and Pro Bowl");
    // The row must carry the very folder that remove_item accepts for the season.
    EXPECT_EQ(fs::path(items[0].path), quarn::season_pak_dir());
}

} // namespace
