// This device's sync environment: the sync server's address, where the
// sync code is kept, and which roster packs count as installed.
#include "screens_fixture.hpp"

#include "sync_environment.hpp"

#include <environment_override.hpp>
#include <session_keyring.hpp>

#include <filesystem>

#include <sys/stat.h>

namespace screens_test {
namespace {

namespace fs = std::filesystem;
namespace screens = quarn::sync_screens;
using lantern_test::EnvironmentOverride;

TEST(SyncServer, OnlyHttpsOrThisMachineIsAnAddress) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  https://sync.example/api \n", "https://sync.example/api/"},
        {"https://sync.example/", "https://sync.example/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"http://localhost/", "http://localhost/"},
        // The sync code's write token would cross the network in the clear.
        {"http://example.org", ""},
        {"http://localhost@example.org/", ""},
        {"HTTPS://sync.example", ""},
        {"ftp://sync.example", ""},
        {"sync.example", ""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [configured, address] : cases)
        EXPECT_EQ(screens::server_address(configured), address) << '"' << configured << '"';
}

class CodeStore : public Screens {
protected:
    fs::path code_file() const { return config('b') / "cloud_sync_code"; }
};

// 0 when the code goes into the session's keyring alone, is read back
// and erased; else the number of the check that failed. The session ends
// before the status is given.
int keyring_checks(const fs::path& code_file) {
    velmor_test::SessionKeyring session;
    if (!session.ready())
        return 2;
    const auto store = screens::secrets();
    if (store.where != "the desktop's keyring")
        return 3;
    sync_test::write_file(code_file, {'o', 'l', 'd'});
    if (!store.put("K7QZ-CODE-IN-KEYRING"))
        return 4;
    // The older copy in the file is gone.
    if (fs::exists(code_file))
        return 5;
    if (sync_test::tool_output("secret-tool lookup key cloud_sync_code") != "K7QZ-CODE-IN-KEYRING")
        return 6;
    std::string code;
    if (!store.get(code) || code != "K7QZ-CODE-IN-KEYRING")
        return 7;
    store.erase();
    if (!sync_test::tool_output("secret-tool lookup key cloud_sync_code").empty())
        return 8;
    // The run's cached copy went too.
    return store.get(code) ? 9 : 0;
}

// The Secret Service client keeps its first session bus for the process,
// so the keyring's session is one of a process of its own.
TEST_F(CodeStore, WithAKeyringTheCodeLivesOnlyThere) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(keyring_checks(code_file())), testing::ExitedWithCode(0), "");
}

TEST_F(CodeStore, WithoutABusTheCodeIsInAFileOnlyThisUserReads) {
    const EnvironmentOverride no_bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const auto store = screens::secrets();
    EXPECT_EQ(store.where, "a file only this user can read");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.put("K7QZ-CODE-IN-A-FILE"));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find("K7QZ"), std::string::npos) << "the code is never logged";
    struct stat info {};
    ASSERT_EQ(::stat(code_file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto bytes = sync_test::read_file(code_file());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "K7QZ-CODE-IN-A-FILE");
    store.erase();
    EXPECT_FALSE(fs::exists(code_file()));
    std::string code;
    EXPECT_FALSE(store.get(code));
}

TEST_F(CodeStore, RosterPacksAreLookedUpOnlyByPlainIds) {
    install_pack('b', "nfl-2026");
    const auto installed = screens::env().pack_installed;
    EXPECT_TRUE(installed("nfl-2026"));
    EXPECT_FALSE(installed("nfl-2027"));
    // A pack file one folder up must not count for an id that climbs there.
    sync_test::write_file(config('b') / "pack.json", {'{', '}'});
    EXPECT_FALSE(installed(".."));
    EXPECT_FALSE(installed("../packs/nfl-2026"));
}

} // namespace
} // namespace screens_test
