// Picks of folders and files: what each kind of add-on adds to the report
// and where its files land in the app folder.
#include "addon_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using addon_test::AddonTest;
using quarn::addons::Report;
using Files = std::vector<std::string>;

namespace {

struct PickCase {
    // A sentence for the reader of the table; the suite numbers its cases instead, see the
    // instantiation below.
    const char* name;
    // Lays the pick out below the picks folder and returns the paths picked.
    std::function<std::vector<fs::path>(AddonTest&)> lay_out;
    // Both lists are compared whole and in order, so an extra line fails a case just as a missing
    // one does.
    Files added;
    Files skipped;
    // Files that must be in the app folder afterwards, and files that must not.
    Files present;
    // Checked with fs::exists, so an entry may name a folder as well as a file, as "packs" does.
    Files absent;
};

// Each lay_out runs inside its own test, after the fixture has made the picks folder, so no case
// sees the files of another.
const PickCase pick_cases[] = {
    {"a roster pack folder goes in whole, its own uniforms included",
     [](AddonTest& p) {
         // The pack.json at the top makes the folder a roster pack. Its uniforms must then stay
         // inside the pack and not also land in the app's own uniforms folder.
         p.pick_file("MyLeague/pack.json", "{}");
         p.pick_file("MyLeague/uniforms/DEN/classic/set.json", "{}");
         p.pick_file("MyLeague/uniforms/DEN/classic/a.wms");
         return std::vector<fs::path>{p.picks() / "MyLeague"};
     },
     {"roster pack MyLeague"},
     {},
     {"packs/MyLeague/pack.json", "packs/MyLeague/uniforms/DEN/classic/a.wms"},
     {"uniforms/DEN/classic/a.wms"}},
    {"a collection copies its art and rules folders and nothing loose beside them",
     [](AddonTest& p) {
         // The art and rules folders are merged as wholes, each giving one line. X.wms lies beside
         // them and is left out, although the same file in a plain folder would be installed as
         // art.
         p.pick_file("Kit/art/files/LOGO.wms");
         p.pick_file("Kit/rules/house.json", R"({"preset": 1})");
         p.pick_file("Kit/X.wms");
         return std::vector<fs::path>{p.picks() / "Kit"};
     },
     {"art folder", "rules folder"},
     {},
     {"art/files/LOGO.wms", "rules/house.json"},
     {"art/files/X.wms"}},
    {"a team folder in lower case installs its set under the upper-case code",
     [](AddonTest& p) {
         // The folder "den" must be written as "DEN", and notes, which has no set.json and no
         // images, must not be taken for a set.
         p.pick_file("den/classic/set.json", "{}");
         p.pick_file("den/classic/a.wms");
         p.pick_file("den/notes/readme.txt");
         return std::vector<fs::path>{p.picks() / "den"};
     },
     {"DEN uniform set classic"},
     {},
     {"uniforms/DEN/classic/set.json", "uniforms/DEN/classic/a.wms"},
     {"uniforms/DEN/notes/readme.txt"}},
    {"a set picked by itself takes its team from its parent",
     [](AddonTest& p) {
         // Only "classic" is picked, so the team can come from nowhere but the parent's name, here
         // in mixed case.
         p.pick_file("Den/classic/set.json", "{}");
         p.pick_file("Den/classic/a.wms");
         return std::vector<fs::path>{p.picks() / "Den" / "classic"};
     },
     {"DEN uniform set classic"},
     {},
     {"uniforms/DEN/classic/a.wms"},
     {}},
    {"a set outside a team folder is skipped",
     [](AddonTest& p) {
         // "MyStuff" is no team code, so the set is reported as skipped, and no folder named after
         // the upper-case form may appear.
         p.pick_file("MyStuff/classic/set.json", "{}");
         p.pick_file("MyStuff/classic/a.wms");
         return std::vector<fs::path>{p.picks() / "MyStuff" / "classic"};
     },
     {},
     {"classic: a uniform set, but not inside a team folder (DEN, GB, …)"},
     {},
     {"uniforms/MYSTUFF/classic/a.wms"}},
    {"a set of PNG images only is skipped and copies nothing",
     [](AddonTest& p) {
         // The set.json alone must not be copied either: a set without a .wms image would leave a
         // folder that shows nothing.
         p.pick_file("gb/classic/set.json", "{}");
         p.pick_file("gb/classic/helmet.png");
         return std::vector<fs::path>{p.picks() / "gb"};
     },
     {},
     {"GB classic: PNG art, not converted yet (tools/import_uniform_sets)"},
     {},
     {"uniforms/GB/classic/set.json"}},
    {"a set whose images lie only in a sub-folder is neither installed nor skipped",
     [](AddonTest& p) {
         // Images count only directly inside the set folder, and images/a.wms is one level too
         // deep. The case pins that this gives no line at all, not even a skipped one.
         p.pick_file("GB/deep/set.json", "{}");
         p.pick_file("GB/deep/images/a.wms");
         return std::vector<fs::path>{p.picks() / "GB"};
     },
     {},
     {},
     {},
     {"uniforms/GB/deep/set.json"}},
    {"single files go by extension in any letter case, rules files by their keys",
     [](AddonTest& p) {
         // The lines follow the order of the picks, not the alphabet. Of the .json files only
         // House.JSON holds a rules key; an array, an object with other keys and broken JSON are
         // passed over without a skipped line.
         return std::vector<fs::path>{p.pick_file("HELMET.WMS"),
                                      p.pick_file("A.WBK"),
                                      p.pick_file("House.JSON", R"({"preset": "fast"})"),
                                      p.pick_file("calls.ptr"),
                                      p.pick_file("list.json", "[1, 2]"),
                                      p.pick_file("other.json", R"({"x": 1})"),
                                      p.pick_file("broken.json", "{"),
                                      p.pick_file("notes.txt")};
     },
     {"art HELMET.WMS", "announcer A.WBK", "rules House.JSON", "announcer calls.ptr"},
     {},
     {"art/files/HELMET.WMS", "announcer/A.WBK", "rules/House.JSON", "announcer/calls.ptr"},
     {"rules/list.json", "rules/other.json", "rules/broken.json"}},
    {"a pack.json picked alone adds nothing",
     [](AddonTest& p) { return std::vector<fs::path>{p.pick_file("pack.json", "{}")}; },
     {},
     {},
     {},
     {"packs"}},
    {"a plain folder is walked in byte order, upper case first",
     [](AddonTest& p) {
         // "A" (65) sorts before "b" (98) and "c" (99), so the announcer file comes first and the
         // image from folder c last. The archives inside the folder are neither opened nor
         // reported; only archives picked directly are.
         p.pick_file("Loose/b.wms");
         p.pick_file("Loose/A.WBK");
         p.pick_file("Loose/c/d.wms");
         p.pick_file("Loose/inner.qzpak", "not a pack");
         p.pick_file("Loose/inner.zip", "not a zip");
         return std::vector<fs::path>{p.picks() / "Loose"};
     },
     {"announcer A.WBK", "art b.wms", "art d.wms"},
     {},
     {"art/files/b.wms", "art/files/d.wms"},
     {}},
    {"a folder six levels down is looked at, seven levels down is not",
     [](AddonTest& p) {
         // The picked folder counts as depth 0, so folder 6 lies at depth 6 and is still read,
         // while folder 7 lies at depth 7 and is not.
         p.pick_file("Deep/1/2/3/4/5/6/six.wms");
         p.pick_file("Deep/1/2/3/4/5/6/7/seven.wms");
         return std::vector<fs::path>{p.picks() / "Deep"};
     },
     {"art six.wms"},
     {},
     {"art/files/six.wms"},
     {"art/files/seven.wms"}},
    {"an empty pick adds nothing", [](AddonTest&) { return std::vector<fs::path>{}; }, {}, {}, {}, {}},
};

class PickTable : public AddonTest, public testing::WithParamInterface<PickCase> {};

// Runs one row: lays out the pick, installs it, then compares the report and the app folder.
TEST_P(PickTable, AddsTheLinesAndTheFiles) {
    const PickCase& pick = GetParam();
    // lay_out is called as the argument, so the files exist before install_picks starts.
    const Report report = quarn::addons::install_picks(pick.lay_out(*this));
    EXPECT_EQ(report.added, pick.added);
    EXPECT_EQ(report.skipped, pick.skipped);
    const std::map<std::string, std::string> files = app_files();
    // The relative path must match exactly, letter case included, even on a file system that
    // ignores case.
    for (const std::string& file : pick.present)
        EXPECT_EQ(files.count(file), 1u) << file;
    for (const std::string& file : pick.absent)
        EXPECT_FALSE(fs::exists(app() / file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Picks, PickTable, testing::ValuesIn(pick_cases),
                         [](const testing::TestParamInfo<PickCase>& info) {
                             // Test names may hold only letters, digits and underscores, which the
                             // sentences in the table don't keep to, so the index is used: case0,
                             // case1 and so on.
                             return "case" + std::to_string(info.index);
                         });

TEST_F(AddonTest, ASeasonPackFileIsInstalledAsTheSeason) {
    // The version "2026.3" must come back in brackets in the report line.
    const fs::path pak = pick_file("season.qzpak", content_test::SeasonPakBuilder("2026.3").bytes());
    // A broken pack in the same pick is reported on its own and doesn't stop the good one.
    const fs::path bad = pick_file("broken.qzpak", "not a zip");
    const Report report = quarn::addons::install_picks({pak, bad});
    EXPECT_EQ(report.added, Files{"the 2026 Season (2026.3)"});
    EXPECT_EQ(report.skipped, Files{"broken.qzpak: it isn't a zip"});
    EXPECT_TRUE(fs::exists(app() / "paks" / "season2026" / "pak.json"));
}

// Copying a folder over an installed one replaces files of the same name and leaves the others
// alone.
TEST_F(AddonTest, MergeCopiesOverwriteAndKeepWhatIsThere) {
    content_test::write_text(app() / "art" / "files" / "OLD.wms", "old");
    content_test::write_text(app() / "art" / "files" / "SAME.wms", "before");
    pick_file("Kit/art/files/SAME.wms", "after");
    Report report;
    // The last argument is the depth at which the walk starts. The second call meets files that
    // the first one wrote, and must succeed and report again.
    quarn::addons::install_dir(picks() / "Kit", report, 0);
    quarn::addons::install_dir(picks() / "Kit", report, 0);
    EXPECT_EQ(report.added, (Files{"art folder", "art folder"}));
    EXPECT_EQ(content_test::read_text(app() / "art" / "files" / "OLD.wms"), "old");
    EXPECT_EQ(content_test::read_text(app() / "art" / "files" / "SAME.wms"), "after");
}

// A link that leads out of the picked folder is never followed, neither by
// the walk nor by a copy; one that leads back up into it is walked like a
// folder until the depth runs out.
TEST_F(AddonTest, LinksStayWithinThePick) {
    // Lies outside the picks folder; its text marks it, so that a copy can be recognised under
    // whatever name it lands.
    content_test::write_text(root() / "private" / "secret.wms", "secret");
    pick_file("Loose/a.wms");
    fs::create_directory_symlink(root() / "private", picks() / "Loose" / "elsewhere");
    fs::create_symlink(root() / "private" / "secret.wms", picks() / "Loose" / "linked.wms");
    // Loose/up leads to Loose again, so a.wms can be reached as a.wms, up/a.wms, up/up/a.wms and
    // so on, until the depth limit ends it.
    fs::create_directory_symlink(picks() / "Loose", picks() / "Loose" / "up");
    // A roster pack is copied whole instead of walked file by file, so the same kinds of link are
    // tried on that path too.
    pick_file("Pack/pack.json", "{}");
    fs::create_symlink(root() / "private" / "secret.wms", picks() / "Pack" / "stolen.wms");
    fs::create_directory_symlink(root() / "private", picks() / "Pack" / "stolen");
    // A link to the pack itself: a copy that followed it without a bound would never finish.
    fs::create_directory_symlink(picks() / "Pack", picks() / "Pack" / "self");

    Report report;
    quarn::addons::install_dir(picks() / "Loose", report, 0);
    // One line for each of the depths 0, 1, 2, 3, 4, 5 and 6 makes seven; the two links that lead
    // out add none.
    EXPECT_EQ(report.added, Files(7, "art a.wms")) << "depths 0 to 6 through the link back up";
    quarn::addons::install_dir(picks() / "Pack", report, 0);
    EXPECT_EQ(report.added.back(), "roster pack Pack");
    // Compares contents rather than names, so it also catches a copy that was renamed on the way.
    for (const auto& [file, bytes] : app_files())
        EXPECT_NE(bytes, "secret") << file;
    EXPECT_TRUE(fs::exists(app() / "packs" / "Pack" / "pack.json"));
}

// b.png lies in a sub-folder and so doesn't count for "set", while A.WMS matches ".wms". A missing
// folder gives false, not an exception.
TEST_F(AddonTest, HasFilesLooksAtTheFolderItselfInAnyLetterCase) {
    pick_file("set/A.WMS");
    pick_file("set/sub/b.png");
    EXPECT_TRUE(quarn::addons::has_files(picks() / "set", ".wms"));
    EXPECT_FALSE(quarn::addons::has_files(picks() / "set", ".png"));
    EXPECT_FALSE(quarn::addons::has_files(picks() / "missing", ".wms"));
}

// `started` tells whether the game already runs, which decides the closing sentence of the line.
struct StatusCase {
    Files added;
    Files skipped;
    bool started;
    const char* text;
};

// One added item is named, several are only counted. The first skipped item is written out and the
// rest are counted, so three give "(+2 more)". The hint about loading or restarting appears only
// when something was added.
TEST(AddonStatus, LineFollowsTheCounts) {
    const StatusCase cases[] = {
        {{"art HELMET.WMS"}, {}, false, "Added 1: art HELMET.WMS. It loads when the game starts."},
        {{"a", "b"},
         {"teams.zip: the zip can't be read"},
         true,
         "Added 2 items. Skipped: teams.zip: the zip can't be read. Restart to use it."},
        {{}, {"x: one", "y", "z"}, true, "Skipped: x: one (+2 more)."},
        {{}, {}, true, "Nothing in that the game uses."},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(quarn::addons::status_text({c.added, c.skipped}, c.started), c.text);
}

} // namespace
