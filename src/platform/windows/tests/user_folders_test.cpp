/*
 * Checks the user folders the system reports, and that QUARN_DOCUMENTS_DIR overrides the documents
 * folder.
 */
#include <quarn/platform.hpp>

#include "scoped_environment.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WindowsUserFolders, KnownFoldersAreAbsoluteAndNamedAsTheSystemNamesThem) {
    // The empty value removes the variable, so a setting on the developer's machine cannot replace
    // the system's folder.
    const ScopedEnvironment unset("QUARN_DOCUMENTS_DIR", "");
    const std::filesystem::path downloads = quarn::downloads_folder();
    const std::filesystem::path documents = quarn::documents_folder();
    EXPECT_TRUE(downloads.is_absolute()) << downloads;
    EXPECT_EQ(downloads.filename(), "Downloads");
    EXPECT_TRUE(documents.is_absolute()) << documents;
    // The documents folder's name is not pinned, only that it differs from downloads.
    EXPECT_NE(documents, downloads);
    const std::filesystem::path pictures = quarn::pictures_folder();
    EXPECT_TRUE(pictures.is_absolute()) << pictures;
    EXPECT_EQ(pictures.filename(), "Pictures");
    EXPECT_TRUE(quarn::rom_drop_folder().empty());
}

TEST(WindowsUserFolders, TheDocumentsVariableWinsWhenSet) {
    const ScopedEnvironment chosen("QUARN_DOCUMENTS_DIR", "D:\\Backups here");
    EXPECT_EQ(quarn::documents_folder(), std::filesystem::path(L"D:\\Backups here"));
}

} // namespace
