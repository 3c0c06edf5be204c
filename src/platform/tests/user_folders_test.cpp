// The user's folders: the desktop's user-dirs file, the home folder and the
// documents override.
#include <quarn/platform.hpp>

#include <environment_override.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using lantern_test::EnvironmentOverride;

namespace {

// Gives each test an empty home folder that only has ".config" in it, so that the expected paths
// do not depend on the machine's own folders.
class UserFolders : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(home_ / ".config"); }
    void TearDown() override { fs::remove_all(home_); }

    void write_user_dirs(const std::string& text) { std::ofstream(home_ / ".config" / "user-dirs.dirs") << text; }

    // Members are built in this order, so the path exists when the HOME override takes it, and the
    // overrides are in place before SetUp runs.
    const fs::path home_ = fs::temp_directory_path() / ("velmor-home-" + std::to_string(::getpid()));
    EnvironmentOverride home_variable_{"HOME", home_.c_str()};
    EnvironmentOverride config_variable_{"XDG_CONFIG_HOME", nullptr};
    EnvironmentOverride documents_variable_{"QUARN_DOCUMENTS_DIR", nullptr};
};

TEST_F(UserFolders, WithoutTheDesktopsFileTheHomeFoldersAreUsed) {
    EXPECT_EQ(quarn::downloads_folder(), home_ / "Downloads");
    EXPECT_EQ(quarn::pictures_folder(), home_ / "Pictures");
    // Downloads and Pictures are expected although neither exists on disk; Documents counts only
    // once the folder is there.
    EXPECT_TRUE(quarn::documents_folder().empty()) << "no Documents folder is made up";
    fs::create_directories(home_ / "Documents");
    EXPECT_EQ(quarn::documents_folder(), home_ / "Documents");
    EXPECT_TRUE(quarn::rom_drop_folder().empty());
}

TEST_F(UserFolders, TheDesktopsFileNamesThem) {
    // The file holds "$HOME", escaped quotes and UTF-8 names. The "c" after the accented letter is
    // written as \x63 because a plain "c" would be read as one more hex digit of the escape before
    // it.
    write_user_dirs("# written by the desktop\n"
                    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                    "XDG_DOWNLOAD_DIR=\"$HOME/T\xC3\xA9l\xC3\xA9\x63hargements\"\n"
                    "XDG_DOCUMENTS_DIR=\"/srv/shared \\\"docs\\\"\"\n"
                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(quarn::downloads_folder(), home_ / "T\xC3\xA9l\xC3\xA9\x63hargements");
    EXPECT_EQ(quarn::pictures_folder(), home_ / "Bilder");
    EXPECT_EQ(quarn::documents_folder(), fs::path("/srv/shared \"docs\""));
}

TEST_F(UserFolders, AFolderTurnedOffOrUnreadableFallsBack) {
    // Needed for the last check, since the fallback for Documents is given only when the folder
    // exists.
    fs::create_directories(home_ / "Documents");
    // "$HOME/" alone is how the desktop marks a folder as turned off; the second entry is neither
    // quoted nor absolute.
    write_user_dirs("XDG_DOWNLOAD_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=relative/docs\n");
    EXPECT_EQ(quarn::downloads_folder(), home_ / "Downloads");
    EXPECT_EQ(quarn::documents_folder(), home_ / "Documents");
}

TEST_F(UserFolders, TheConfigHomeVariableMovesTheFile) {
    const fs::path config = home_ / "elsewhere";
    fs::create_directories(config);
    // "$HOME" must still expand to the home folder, not to the moved config folder.
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
    const EnvironmentOverride moved("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(quarn::downloads_folder(), home_ / "Fetched");
}

TEST_F(UserFolders, TheDocumentsVariableWinsOnEveryCall) {
    write_user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    {
        const EnvironmentOverride first("QUARN_DOCUMENTS_DIR", "/tmp/first");
        EXPECT_EQ(quarn::documents_folder(), fs::path("/tmp/first"));
        const EnvironmentOverride second("QUARN_DOCUMENTS_DIR", "/tmp/second");
        EXPECT_EQ(quarn::documents_folder(), fs::path("/tmp/second"));
        // An empty value counts as no override, so the desktop's file decides again. The overrides
        // are undone in reverse order at the end of the block, and the last check shows that no
        // earlier answer was kept.
        const EnvironmentOverride empty("QUARN_DOCUMENTS_DIR", "");
        EXPECT_EQ(quarn::documents_folder(), home_ / "Docs");
    }
    EXPECT_EQ(quarn::documents_folder(), home_ / "Docs");
}

} // namespace
