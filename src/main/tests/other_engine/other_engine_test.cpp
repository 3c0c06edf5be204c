// The engine choice's reset, and the answers of a program without a classic
// engine beside it.
#include "../test_files.hpp"

#include <quarn/other_engine.hpp>

#include <velmor_test/scoped_environment.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using velmor_test::ScopedEnvironment;

// GoogleTest builds a new fixture for each test, so no test sees files that another one left in
// the folder.
class OtherEngine : public testing::Test {
protected:
    // Runs the reset and returns what it wrote to stderr, which is where it reports what was
    // removed.
    std::string reset() {
        testing::internal::CaptureStderr();
        quarn::experience_reset();
        return testing::internal::GetCapturedStderr();
    }

    quarn_test::TestFolder test_folder{"engine"};
    // Must stay below test_folder: members are initialised in the order they are declared, and
    // this one reads the other's path.
    const fs::path folder = test_folder.path();
};

TEST_F(OtherEngine, ResetInAGivenFolderRemovesOnlyTheFile) {
    const ScopedEnvironment dir("QUARN_EXPERIENCE_DIR", folder.c_str());
    const fs::path file = folder / "experience";
    EXPECT_EQ(quarn::experience_file(), file);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the reset runs.
    std::ofstream(file) << "classic";
    std::ofstream(folder / "other") << "kept";
    EXPECT_EQ(reset(), "[reset] experience file " + file.string() + ": removed\n");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(folder / "other"));
    // Resetting again with the file gone is not an error; it is reported as "none".
    EXPECT_EQ(reset(), "[reset] experience file " + file.string() + ": none\n");
}

TEST_F(OtherEngine, ResetRemovesTheWholePerUserFolder) {
    const ScopedEnvironment dir("QUARN_EXPERIENCE_DIR", nullptr);
    const ScopedEnvironment data_home("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment home("HOME", folder.c_str());
    const fs::path engines = folder / ".local" / "share" / "Tessaly";
    // With neither folder variable in effect, the path is built from HOME.
    EXPECT_EQ(quarn::experience_file(), engines / "experience");
    EXPECT_EQ(reset(), "[reset] experience folder " + engines.string() + ": none\n");

    fs::create_directories(engines / "classic");
    std::ofstream(engines / "experience") << "classic";
    std::ofstream(engines / "classic" / "settings") << "{}";
    // The count includes folders: Tessaly itself, classic, experience and classic/settings make 4.
    EXPECT_EQ(reset(), "[reset] experience folder " + engines.string() + ": 4 removed\n");
    EXPECT_FALSE(fs::exists(engines));
    EXPECT_TRUE(fs::exists(folder / ".local" / "share"));

    const ScopedEnvironment other_data_home("XDG_DATA_HOME", (folder / "data").c_str());
    // XDG_DATA_HOME takes precedence over HOME, which still points at the test folder.
    EXPECT_EQ(quarn::experience_file(), folder / "data" / "Tessaly" / "experience");
}

// The test program does not lie in a folder named "Modern": there is no
// classic engine to share with, hand to or switch to.
TEST(OtherEngineAbsent, NothingIsSharedHandedOverOrSwitched) {
    EXPECT_FALSE(quarn::other_engine_available());
    // The title is answered even when the engine is absent, so it can't serve as a sign that there
    // is one.
    EXPECT_EQ(quarn::other_engine_title(), "Classic Quarn");
    EXPECT_FALSE(quarn::engines_share_rom());
    EXPECT_FALSE(quarn::other_engine_has_rom());
    EXPECT_FALSE(quarn::experience_hand_over("/tmp/other-game.z64"));
}

} // namespace
