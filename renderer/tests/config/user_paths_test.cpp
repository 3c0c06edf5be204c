// The renderer's data folder and the files that lie in it.
#include "environment_override.hpp"

#include <lantern/config/lantern_user_paths.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Lantern;
using lantern_test::EnvironmentOverride;

TEST(UserPathsTest, TheDataFolderFollowsTheXDGDataHome) {
    {
        // HOME is set as well, so the result shows which variable wins: falling back to it would
        // give /h/.local/share/lantern instead.
        EnvironmentOverride data("XDG_DATA_HOME", "/d");
        EnvironmentOverride home("HOME", "/h");
        EXPECT_EQ(UserPaths::detectDataPath("lantern"), "/d/lantern");
    }
    {
        // A relative data home is not valid and is ignored.
        EnvironmentOverride data("XDG_DATA_HOME", "relative");
        EnvironmentOverride home("HOME", "/h");
        EXPECT_EQ(UserPaths::detectDataPath("lantern"), "/h/.local/share/lantern");
    }
    // With null for both there is no base folder, and the expected answer is an empty path, not a
    // relative one.
    EnvironmentOverride data("XDG_DATA_HOME", nullptr);
    EnvironmentOverride home("HOME", nullptr);
    EXPECT_TRUE(UserPaths::detectDataPath("lantern").empty());
}

TEST(UserPathsTest, FilesLieInTheDataFolder) {
    UserPaths paths;
    // The folder is taken as given, with no application name appended to it.
    paths.setupPaths("/h/lantern");
    EXPECT_EQ(paths.userConfigPath, "/h/lantern/lantern.json");
    EXPECT_EQ(paths.imguiPath, "/h/lantern/lantern-imgui.ini");
    EXPECT_EQ(paths.logPath, "/h/lantern/lantern.log");
    EXPECT_EQ(paths.gamesPath, "/h/lantern/games");
    // The same object is reused on purpose: an empty folder makes isEmpty() true but leaves the
    // earlier file paths in place, so a filled userConfigPath doesn't prove that a folder is set.
    paths.setupPaths("");
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_EQ(paths.userConfigPath, "/h/lantern/lantern.json");
}
