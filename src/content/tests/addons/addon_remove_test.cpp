// Removing a listed add-on deletes its file or folder, and only when that
// lies in one of the app folder's add-on folders or is the season pack.
#include "addon_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using addon_test::AddonTest;
using quarn::addons::remove_item;

namespace {

// The two flags of remove_item are, in order, whether the row is the season pack and whether the
// game has started; the second only changes the message.
TEST_F(AddonTest, RemovingAListedRowDeletesIt) {
    content_test::write_text(app() / "packs" / "MyLeague" / "pack.json", "{}");
    content_test::write_text(app() / "rules" / "r.json", "{}");
    std::string message;
    // A pack is a folder and goes with all its contents; a rules file below goes alone.
    EXPECT_TRUE(remove_item(app() / "packs" / "MyLeague", false, false, message));
    EXPECT_EQ(message, "Removed.");
    EXPECT_FALSE(fs::exists(app() / "packs" / "MyLeague"));
    EXPECT_TRUE(remove_item(app() / "rules" / "r.json", false, true, message));
    EXPECT_EQ(message, "Removed. Restart to see the change.");
    EXPECT_FALSE(fs::exists(app() / "rules" / "r.json"));
}

// Paths that remove_item must turn down, with their files still there afterwards.
TEST_F(AddonTest, PathsOutsideTheAddOnFoldersAreRefused) {
    content_test::write_text(app() / "settings.json", "{}");
    content_test::write_text(app() / "saves" / "pak.bin", "save");
    content_test::write_text(root() / "home" / "letter.txt", "mine");
    fs::create_directories(app() / "packs");
    // Lies inside packs by name but leads to a folder outside the app folder.
    fs::create_directory_symlink(root() / "home", app() / "packs" / "linked");
    // In turn: a file beside the add-on folders, a way out through "..", a folder outside the app,
    // the link, the app folder itself and a path that doesn't exist.
    const fs::path refused[] = {
        app() / "settings.json", app() / "packs" / ".." / "saves", root() / "home", app() / "packs" / "linked", app(),
        app() / "missing" / "x"};
    for (const fs::path& path : refused) {
        std::string message;
        EXPECT_FALSE(remove_item(path, false, false, message)) << path;
        // rfind from position 0 finds the text only at the very start, so this checks the prefix
        // and leaves the reason open.
        EXPECT_EQ(message.rfind("Couldn't remove it: ", 0), 0u) << message;
    }
    // A refusal must leave the targets in place, including the file behind the link.
    EXPECT_TRUE(fs::exists(app() / "settings.json"));
    EXPECT_TRUE(fs::exists(app() / "saves" / "pak.bin"));
    EXPECT_EQ(content_test::read_text(root() / "home" / "letter.txt"), "mine");
}

TEST_F(AddonTest, TheSeasonRowRemovesThePackOnly) {
    std::string message;
    ASSERT_TRUE(quarn::pak_install_bytes(content_test::SeasonPakBuilder("4").bytes(), "", message)) << message;
    content_test::write_text(app() / "rules" / "r.json", "{}");
    // The rules folder could pass as an add-on path, but a season row may name nothing except the
    // season pack's folder.
    EXPECT_FALSE(remove_item(app() / "rules", true, false, message)) << "a season row naming another folder";
    EXPECT_TRUE(quarn::season_pak_installed());
    EXPECT_TRUE(remove_item(quarn::season_pak_dir(), true, false, message));
    EXPECT_EQ(message, "Removed.");
    EXPECT_FALSE(quarn::season_pak_installed());
    // Removing the season leaves other add-ons untouched.
    EXPECT_TRUE(fs::exists(app() / "rules" / "r.json"));
}

} // namespace
