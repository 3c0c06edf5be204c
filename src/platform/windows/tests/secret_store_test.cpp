/*
 * Stores secrets through quarn::secure_put, secure_get and secure_erase and looks at the files
 * this makes. LOCALAPPDATA points to a temporary folder or to nothing during each test, so the
 * user's own secrets stay untouched. A get that fails must also clear the caller's string.
 */
#include <quarn/platform.hpp>

#include "scoped_environment.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is closed when the statement ends and the next read sees
// all the bytes.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(WindowsSecretStore, PutGetEraseRoundTripInTheUsersLocalAppData) {
    const TemporaryFolder local;
    // Declared after the folder, so it is destroyed first: the variable is restored before the
    // folder goes.
    const ScopedEnvironment variable("LOCALAPPDATA", local.path().string());
    // The key becomes the file name, with ".dpapi" added.
    const std::filesystem::path file = local.path() / "Velmor" / "secrets" / "cloud_sync_code.dpapi";

    ASSERT_TRUE(quarn::secure_put("cloud_sync_code", "ABCD-1234"));
    ASSERT_TRUE(std::filesystem::exists(file));
    // Protected, not plain: the value does not appear in the file.
    EXPECT_EQ(read_file(file).find("ABCD-1234"), std::string::npos);
    std::string value = "stale";
    EXPECT_TRUE(quarn::secure_get("cloud_sync_code", value));
    EXPECT_EQ(value, "ABCD-1234");

    ASSERT_TRUE(quarn::secure_put("cloud_sync_code", "second"));
    EXPECT_TRUE(quarn::secure_get("cloud_sync_code", value));
    EXPECT_EQ(value, "second");
    // The replacement leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    quarn::secure_erase("cloud_sync_code");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(quarn::secure_get("cloud_sync_code", value));
    EXPECT_EQ(value, "");
    // Erasing a key that is already gone must pass quietly.
    quarn::secure_erase("cloud_sync_code");
    EXPECT_STREQ(quarn::secure_kind(), "Windows' DPAPI");
}

TEST(WindowsSecretStore, DamagedOrEmptyFilesAnswerFalse) {
    const TemporaryFolder local;
    const ScopedEnvironment variable("LOCALAPPDATA", local.path().string());
    const std::filesystem::path file = local.path() / "Velmor" / "secrets" / "token.dpapi";
    ASSERT_TRUE(quarn::secure_put("token", "value"));
    const std::string sealed = read_file(file);
    // The protected bytes end with their signature.
    std::string signature_changed = sealed;
    // XOR with a nonzero value changes the byte whatever it was.
    signature_changed.back() ^= 0x5A;
    // In order: a changed last byte, a file cut in half, an empty file and text that was not
    // protected at all.
    const std::string damaged[] = {signature_changed, sealed.substr(0, sealed.size() / 2), "",
                                   "plain text, never protected"};
    for (const std::string& bytes : damaged) {
        write_file(file, bytes);
        std::string value = "stale";
        EXPECT_FALSE(quarn::secure_get("token", value));
        EXPECT_EQ(value, "");
    }
}

TEST(WindowsSecretStore, KeysThatAreNotPlainIdentifiersAreRefused) {
    const TemporaryFolder local;
    const ScopedEnvironment variable("LOCALAPPDATA", local.path().string());
    // Path separators, capitals, spaces, dots and the empty key must all be turned down, by put
    // and get alike.
    for (const char* key : {"", "..\\outside", "../outside", "Upper", "a b", "a.dpapi"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(quarn::secure_put(key, "value"));
        std::string value;
        EXPECT_FALSE(quarn::secure_get(key, value));
    }
    EXPECT_FALSE(std::filesystem::exists(local.path() / "outside.dpapi"));
    // From Velmor\secrets, "..\\outside" would land here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(local.path() / "Velmor" / "outside.dpapi"));
}

TEST(WindowsSecretStore, WithoutLocalAppDataNothingIsStored) {
    // _putenv_s removes a variable given an empty value, so the store finds none. The erase at the
    // end must cope with that too.
    const ScopedEnvironment variable("LOCALAPPDATA", "");
    EXPECT_FALSE(quarn::secure_put("token", "value"));
    std::string value;
    EXPECT_FALSE(quarn::secure_get("token", value));
    quarn::secure_erase("token");
}

} // namespace
