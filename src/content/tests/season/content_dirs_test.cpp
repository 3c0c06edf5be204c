// Which folders the content comes from, and what the installed pack's
// manifest says.
#include "support/content_fixture.hpp"

#include <content/content_dirs.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using content_test::write_text;

namespace {

// Checks the list of content folders, its two orders, and the conditions under which an installed
// season pack joins it. The fixture builds a pack by hand below the program folder, from a valid
// manifest that a test can alter, and then drops what was cached so that the next question reads
// the disk again. A pack that can't be used isn't fatal: the resource root stays as the only
// folder, and a line on stderr gives the reason.
class ContentDirs : public content_test::ContentTest {
protected:
    void place_pack(const nlohmann::json& manifest, bool roster_pack = true) {
        const fs::path pack = app() / "paks" / "season2026";
        write_text(pack / "pak.json", manifest.dump());
        if (roster_pack)
            write_text(pack / "packs" / "quarn2026" / "pack.json", "{}");
        forget_cached_files();
    }
    static nlohmann::json season(const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json manifest = {{"format", "quarn-pak/1"}, {"id", "season2026"}, {"version", "2026.3"}};
        // Keys in extra overwrite those above, so a test can spoil one field and keep the rest
        // valid.
        manifest.update(extra);
        return manifest;
    }
};

TEST_F(ContentDirs, WithoutSeasonContentOnlyTheResourceRootIsRead) {
    EXPECT_EQ(quarn::content_dirs(), std::vector<fs::path>{resources()});
    EXPECT_EQ(quarn::content_dirs_newest_first(), std::vector<fs::path>{resources()});
    EXPECT_FALSE(quarn::season_content());
    EXPECT_EQ(quarn::season_pak_version(), "");
    // With no manifest to ask, the caller's fallback comes back, here true.
    EXPECT_TRUE(quarn::season_pak_flag("headshots", true));
}

TEST_F(ContentDirs, SeasonContentShippedWithTheProgramCountsWithoutAPack) {
    write_text(resources() / "packs" / "quarn2026" / "pack.json", "{}");
    forget_cached_files();
    EXPECT_TRUE(quarn::season_content());
    EXPECT_TRUE(quarn::season_content_bundled());
    EXPECT_FALSE(quarn::season_pak_installed());
    EXPECT_EQ(quarn::content_dirs().size(), 1u);
}

TEST_F(ContentDirs, AnInstalledPackComesAfterTheResourceRootAndFirstWhenNewestFirst) {
    place_pack(season({{"headshots", true}}));
    const fs::path pack = app() / "paks" / "season2026";
    EXPECT_EQ(quarn::content_dirs(), (std::vector<fs::path>{resources(), pack}));
    EXPECT_EQ(quarn::content_dirs_newest_first(), (std::vector<fs::path>{pack, resources()}));
    EXPECT_EQ(quarn::season_pak_version(), "2026.3");
    EXPECT_TRUE(quarn::season_pak_flag("headshots", false));
}

TEST_F(ContentDirs, ManifestsThatLeaveThePackOutOfUse) {
    // This build is 942, so 943 is one too new. The last two cases check only that the log names
    // pak.json, not the wording after it: "942" as a string is no build number, though 942 as a
    // number is accepted further down.
    const struct {
        const char* what;
        nlohmann::json manifest;
        bool roster_pack;
        const char* log;
    } cases[] = {
        {"build 943", season({{"min_build", 943}}), true,
         "[season pak] the installed season pak needs build 943 or newer (this is 942): not used\n"},
        {"another id", season({{"id", "season2025"}}), true, "isn't a season pak: not used\n"},
        {"another format", season({{"format", "quarn-pak/2"}}), true, "isn't a season pak: not used\n"},
        {"no roster pack", season(), false, "[season pak] the installed season pak has no roster pack: not used\n"},
        {"a number as build", season({{"min_build", "942"}}), true, "/pak.json: "},
        {"not an object", nlohmann::json::array({1}), true, "/pak.json: "},
    };
    for (const auto& c : cases) {
        // place_pack never deletes, so the roster pack left by an earlier case would otherwise
        // hide that the "no roster pack" case has none.
        fs::remove_all(app() / "paks");
        // The reason is logged while the pack is being looked at, so capturing has to begin before
        // the first question.
        testing::internal::CaptureStderr();
        place_pack(c.manifest, c.roster_pack);
        EXPECT_FALSE(quarn::season_pak_installed()) << c.what;
        EXPECT_EQ(quarn::content_dirs().size(), 1u) << c.what;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.log), std::string::npos) << c.what << "\n" << log;
    }
}

TEST_F(ContentDirs, BuildNumberOfThisProgramIsAccepted) {
    place_pack(season({{"min_build", 942}}));
    EXPECT_TRUE(quarn::season_pak_installed());
}

TEST_F(ContentDirs, AFolderNamedLikeTheRosterPackIsNoRosterPack) {
    place_pack(season(), false);
    // The path exists but is a directory, so a mere check for existence would wrongly accept it.
    fs::create_directories(app() / "paks" / "season2026" / "packs" / "quarn2026" / "pack.json");
    forget_cached_files();
    EXPECT_FALSE(quarn::season_pak_installed());
}

TEST_F(ContentDirs, OnlyJsonBooleansAreFlags) {
    // Neither value is converted: the string "yes" gives the fallback false, and the number 1
    // gives the fallback true.
    place_pack(season({{"headshots", "yes"}, {"replays", 1}}));
    EXPECT_FALSE(quarn::season_pak_flag("headshots", false));
    EXPECT_TRUE(quarn::season_pak_flag("replays", true));
    EXPECT_FALSE(quarn::season_pak_flag("missing", false));
}

// The manifest is read once: a change by hand shows only after a refresh.
TEST_F(ContentDirs, AChangedManifestIsSeenAfterARefresh) {
    place_pack(season());
    EXPECT_EQ(quarn::season_pak_version(), "2026.3");
    // Written directly, because place_pack would also drop the cache and the old version could no
    // longer be seen.
    write_text(app() / "paks" / "season2026" / "pak.json", season({{"version", "2026.4"}}).dump());
    EXPECT_EQ(quarn::season_pak_version(), "2026.3");
    quarn::content_dirs_refresh();
    EXPECT_EQ(quarn::season_pak_version(), "2026.4");
}

} // namespace
