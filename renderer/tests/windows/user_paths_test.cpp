/*
 * Checks that detectDataPath appends the given name to the folder in the LOCALAPPDATA environment
 * variable and returns an absolute path.
 */
#include "lantern/config/lantern_user_paths.hpp"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(WindowsUserPaths, TheDataFolderIsTheApplicationsFolderInLocalAppData) {
    wchar_t local[MAX_PATH * 4] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH * 4), 0u);
    const std::filesystem::path data = Lantern::UserPaths::detectDataPath("Velmor");
    EXPECT_EQ(data, std::filesystem::path(local) / "Velmor");
    EXPECT_TRUE(data.is_absolute());
}

} // namespace
