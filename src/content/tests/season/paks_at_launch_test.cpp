// The season pack's start-up work: leftovers of a crash, a pack named by the
// environment, a download waited for, the update waiting from the last run,
// dropped packs, and the background look for a newer pack.
#include "support/content_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include "pak_update.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>
#include <content/season_server.hpp>
#include <content/services.hpp>

#include <divederirid/game_status.hpp>

#include <https_test_server.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace fs = std::filesystem;
using content_test::read_text;
using content_test::SeasonPakBuilder;
using content_test::write_text;

namespace {

// Runs the start-up work against pack folders prepared by hand and a local HTTPS server, and
// checks what ends up installed, left on disk, logged and told to the player. The content code
// reports through two plain functions that append to these lists; the mutex guards them because
// reports can arrive from another thread while a test is looking. Updates take two starts: a
// background check stores the newer pack and its checksum, and the next paks_at_launch installs or
// drops them. Tests of the check therefore wait for background work before they look at the disk.
std::mutex posted_mutex;
std::vector<std::string> posted_notices;
std::vector<std::string> posted_status;

void record_notice(const std::string& text) {
    std::lock_guard lock(posted_mutex);
    posted_notices.push_back(text);
}

void record_status(const std::string& text) {
    std::lock_guard lock(posted_mutex);
    posted_status.push_back(text);
}

class PaksAtLaunch : public content_test::ContentTest {
protected:
    PaksAtLaunch() {
        quarn::set_content_services({record_notice, record_status, nullptr});
        // The lists outlive each test, so they are emptied here or the messages of the previous
        // test would be counted again.
        std::lock_guard lock(posted_mutex);
        posted_notices.clear();
        posted_status.clear();
    }
    // The game status is global to the process; left at Running, it would let a later test's
    // messages through at once.
    ~PaksAtLaunch() override { divederirid::set_game_status(divederirid::GameStatus::None); }

    static void install(const std::string& bytes) {
        std::string error;
        ASSERT_TRUE(quarn::pak_install_bytes(bytes, "", error)) << error;
    }
    // Pack updates hang on the same setting as live rosters.
    void updates_on() { write_text(app() / "season.json", R"({"live_rosters": true})"); }
    void wait_for_update(const std::string& bytes) {
        quarn::start_update_check();
        // The check runs in the background, so the file may be looked at only once that work is
        // done.
        ASSERT_TRUE(content_test::wait_for_background_work());
        EXPECT_EQ(read_text(quarn::update_file()), bytes);
    }
};

TEST_F(PaksAtLaunch, APackMovedAsideIsPutBackWhenNoneIsInPlace) {
    install(SeasonPakBuilder("2026.1").bytes());
    // The state after a crash in the middle of a swap: the old pack has been moved aside, the new
    // one is only partly unpacked, and nothing is in place.
    fs::rename(paks() / "season2026", paks() / ".old-0badf00d");
    fs::create_directories(paks() / ".incoming-12345678" / "packs");
    forget_cached_files();
    EXPECT_FALSE(quarn::season_pak_installed());
    quarn::paks_at_launch();
    EXPECT_EQ(quarn::season_pak_version(), "2026.1");
    EXPECT_FALSE(fs::exists(paks() / ".old-0badf00d"));
    EXPECT_FALSE(fs::exists(paks() / ".incoming-12345678"));
}

TEST_F(PaksAtLaunch, APackMovedAsideBesideAPackInPlaceIsStale) {
    install(SeasonPakBuilder("2026.2").bytes());
    // Here the swap had finished and only the clean-up was missed. Putting the folder back would
    // replace 2026.2 with an empty pack, so it is deleted.
    fs::create_directories(paks() / ".old-0badf00d" / "packs");
    quarn::paks_at_launch();
    EXPECT_EQ(quarn::season_pak_version(), "2026.2");
    EXPECT_FALSE(fs::exists(paks() / ".old-0badf00d"));
}

TEST_F(PaksAtLaunch, ThePackTheEnvironmentNamesIsInstalled) {
    const fs::path file = root() / "named.qzpak";
    write_text(file, SeasonPakBuilder("2026.5").bytes());
    set_variable("QUARN_PAK_INSTALL", file.string());
    testing::internal::CaptureStderr();
    quarn::paks_at_launch();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[season pak] QUARN_PAK_INSTALL " + file.string() +
                                                          ": installed\n"),
              std::string::npos);
    EXPECT_EQ(quarn::season_pak_version(), "2026.5");
}

TEST_F(PaksAtLaunch, ADownloadAskedForIsWaitedFor) {
    velmor_test::HttpsTestServer server;
    set_variable("QUARN_PAK_SERVER", server.base());
    const std::string pack = SeasonPakBuilder("2026.6").bytes();
    server.answer_path("/p.qzpak", 200, pack);
    server.answer_path(
        "/catalog.json", 200,
        nlohmann::json{{"format", "quarn-paks/1"},
                       {"paks", {{"season2026", {{"file", "p.qzpak"}, {"sha256", content_test::sha256_of(pack)}}}}}}
            .dump());
    // Only a value that starts with 1 asks for the download: "yes" doesn't, while "1please" below
    // does.
    for (const char* value : {"", "0", "yes"}) {
        set_variable("QUARN_PAK_DOWNLOAD", std::string(value));
        quarn::paks_at_launch();
        EXPECT_FALSE(quarn::season_pak_installed()) << value;
    }
    set_variable("QUARN_PAK_DOWNLOAD", std::string("1please"));
    testing::internal::CaptureStderr();
    quarn::paks_at_launch();
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("[season pak] QUARN_PAK_DOWNLOAD: installed (2026 Season added)\n"),
        std::string::npos);
    EXPECT_EQ(quarn::season_pak_version(), "2026.6");
}

TEST_F(PaksAtLaunch, AWaitingUpdateGoesInAndIsToldOnceTheGameRuns) {
    updates_on();
    write_text(resources() / "rosters" / "hub", "https://hub.example/");
    install(SeasonPakBuilder("2026.1").bytes());
    const std::string update = SeasonPakBuilder("2026.2").bytes();
    write_text(quarn::update_file(), update);
    // The checksum is stored with a line end, which must not make the comparison fail.
    write_text(quarn::update_sha_file(), content_test::sha256_of(update) + "\n");
    quarn::paks_at_launch();
    EXPECT_EQ(quarn::season_pak_version(), "2026.2");
    EXPECT_FALSE(fs::exists(quarn::update_file()));
    EXPECT_FALSE(fs::exists(quarn::update_sha_file()));
    {
        // The update is already in, but its message is held back until the game runs. The lock
        // ends with this block, so the recorder can add the message later.
        std::lock_guard lock(posted_mutex);
        EXPECT_TRUE(posted_status.empty()) << "the game hasn't started";
    }
    divederirid::set_game_status(divederirid::GameStatus::Running);
    // The message may come a little after the status change, so the list is polled. The lock is
    // taken anew for each look, which lets the recorder in between.
    EXPECT_TRUE(content_test::wait_until([] {
        std::lock_guard lock(posted_mutex);
        return std::find(posted_status.begin(), posted_status.end(), "2026 Season updated: new uniforms and art") !=
               posted_status.end();
    }));
}

TEST_F(PaksAtLaunch, AWaitingUpdateThatFailsOrIsNoLongerWantedIsDropped) {
    write_text(resources() / "rosters" / "hub", "https://hub.example/");
    install(SeasonPakBuilder("2026.1").bytes());
    const std::string update = SeasonPakBuilder("2026.2").bytes();

    write_text(quarn::update_file(), update);
    // A well-formed checksum that doesn't belong to the update.
    write_text(quarn::update_sha_file(), std::string(64, 'f'));
    quarn::paks_at_launch();
    EXPECT_EQ(quarn::season_pak_version(), "2026.1") << "checksum mismatch";
    EXPECT_FALSE(fs::exists(quarn::update_file()));

    // The setting is read again at each start, so turning updates off also discards one that was
    // already waiting.
    write_text(app() / "season.json", R"({"live_rosters": false})");
    write_text(quarn::update_file(), update);
    quarn::paks_at_launch();
    EXPECT_EQ(quarn::season_pak_version(), "2026.1") << "updates off";
    EXPECT_FALSE(fs::exists(quarn::update_file()));

    updates_on();
    // Only the pack is written this time. That the log calls the checksum missing, not wrong, also
    // shows that the one from the first step is gone.
    write_text(quarn::update_file(), update);
    testing::internal::CaptureStderr();
    quarn::paks_at_launch();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "[season pak] update: not installed (its checksum is missing); the season stays 2026.1\n"),
              std::string::npos);
    EXPECT_EQ(quarn::season_pak_version(), "2026.1") << "a download is only taken with its checksum";
    EXPECT_FALSE(fs::exists(quarn::update_file()));
}

TEST_F(PaksAtLaunch, DroppedPacksGoInInOrderAndRefusedOnesAreSetAside) {
    const fs::path drop = root() / "drop";
    const std::string first = SeasonPakBuilder("2026.7").bytes();
    write_text(drop / "a.qzpak", first);
    write_text(drop / "b.QZPAK", SeasonPakBuilder("2026.8").bytes());
    // Names that start with a dot are passed over; macOS writes such "._" companions next to real
    // files.
    write_text(drop / "._b.qzpak", "resource fork");
    write_text(drop / "c.qzpak", "not a zip");
    // A valid pack, but a .zip in this folder is left alone. Had it been installed after b.QZPAK,
    // the version would be back at 2026.7.
    write_text(drop / "d.zip", first);
    quarn::install_dropped_packs(drop);
    // 2026.8 shows that a went in before b.
    EXPECT_EQ(quarn::season_pak_version(), "2026.8");
    EXPECT_FALSE(fs::exists(drop / "a.qzpak"));
    EXPECT_FALSE(fs::exists(drop / "b.QZPAK"));
    EXPECT_TRUE(fs::exists(drop / "._b.qzpak"));
    EXPECT_TRUE(fs::exists(drop / "d.zip"));
    // A refused pack keeps its content under a new extension, so the next start won't try it
    // again.
    EXPECT_EQ(read_text(drop / "c.failed"), "not a zip");
    std::lock_guard lock(posted_mutex);
    // Exactly one notice: packs that go in and files that are passed over cause none here.
    EXPECT_EQ(posted_notices, std::vector<std::string>{"The 2026 Season in c.qzpak wasn't installed: it isn't a zip."});
}

TEST_F(PaksAtLaunch, ADroppedCopyOfTheInstalledPackIsOnlyRemoved) {
    const fs::path drop = root() / "drop";
    const std::string pack = SeasonPakBuilder("2026.1").bytes();
    install(pack);
    write_text(drop / "same.qzpak", pack);
    testing::internal::CaptureStderr();
    quarn::install_dropped_packs(drop);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("same.qzpak: already installed\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(drop / "same.qzpak"));

    std::string error;
    ASSERT_TRUE(quarn::pak_remove(error));
    // Only the kept copy is there, without the unpacked folder. It matches the dropped file, but
    // that alone must not count as installed.
    write_text(paks() / "season2026.qzpak", pack);
    write_text(drop / "same.qzpak", pack);
    quarn::install_dropped_packs(drop);
    EXPECT_EQ(quarn::season_pak_version(), "2026.1") << "installed again when none is";
}

class UpdateCheck : public PaksAtLaunch {
protected:
    UpdateCheck() {
        // Members are constructed before this body runs, so the server already has its address,
        // although it is declared last.
        set_variable("QUARN_PAK_SERVER", server.base());
        updates_on();
        write_text(resources() / "rosters" / "hub", "https://hub.example/");
    }
    void serve(const std::string& pack, const nlohmann::json& extra = nlohmann::json::object()) {
        server.answer_path("/u.qzpak", 200, pack);
        // The version stays 2026.2 whatever pack is served, unless extra replaces it; the checksum
        // is that of the pack itself.
        nlohmann::json entry = {{"file", "u.qzpak"}, {"sha256", content_test::sha256_of(pack)}, {"version", "2026.2"}};
        entry.update(extra);
        server.answer_path("/catalog.json", 200,
                           nlohmann::json{{"format", "quarn-paks/1"}, {"paks", {{"season2026", entry}}}}.dump());
    }
    size_t pack_requests() const {
        size_t count = 0;
        // Requests for the catalog aren't counted, since a check may read it without fetching the
        // pack.
        for (const auto& request : server.received())
            count += request.path == "/u.qzpak" ? 1 : 0;
        return count;
    }

    velmor_test::HttpsTestServer server;
};

TEST_F(UpdateCheck, ADifferentPackOnTheServerWaitsForTheNextStart) {
    install(SeasonPakBuilder("2026.1").bytes());
    const std::string update = SeasonPakBuilder("2026.2").bytes();
    serve(update);
    wait_for_update(update);
    EXPECT_EQ(read_text(quarn::update_sha_file()), content_test::sha256_of(update) + "\n");
    // Downloading doesn't install: the running game keeps 2026.1 until the next start.
    EXPECT_EQ(quarn::season_pak_version(), "2026.1");
    EXPECT_EQ(pack_requests(), 1u);
    quarn::start_update_check();
    ASSERT_TRUE(content_test::wait_for_background_work());
    // The second check finds the catalog's checksum equal to the one stored with the waiting pack,
    // so the count stays at 1.
    EXPECT_EQ(pack_requests(), 1u) << "that pack is already waiting";
}

TEST_F(UpdateCheck, NothingIsFetchedThatIsNotWanted) {
    const std::string installed = SeasonPakBuilder("2026.1").bytes();
    install(installed);
    const std::string update = SeasonPakBuilder("2026.2").bytes();
    const struct {
        const char* what;
        std::string pack;
        nlohmann::json extra;
    } cases[] = {
        {"the installed pack", installed, nlohmann::json::object()},
        {"too new", update, {{"min_build", 943}}},
    };
    for (const auto& c : cases) {
        serve(c.pack, c.extra);
        quarn::start_update_check();
        ASSERT_TRUE(content_test::wait_for_background_work());
        EXPECT_FALSE(fs::exists(quarn::update_file())) << c.what;
    }
    serve(update);
    write_text(app() / "season.json", R"({"live_rosters": false})");
    fs::remove(resources() / "rosters" / "hub");
    quarn::start_update_check();
    ASSERT_TRUE(content_test::wait_for_background_work());
    EXPECT_FALSE(fs::exists(quarn::update_file())) << "updates off";
    // The count covers all three checks. A missing update file alone could also mean a pack that
    // was fetched and then thrown away.
    EXPECT_EQ(pack_requests(), 0u);
}

TEST_F(UpdateCheck, ADownloadThatDoesntMatchTheCatalogIsDropped) {
    install(SeasonPakBuilder("2026.1").bytes());
    // The pack itself is good; only the catalog's checksum is replaced, so the mismatch shows
    // after the download.
    serve(SeasonPakBuilder("2026.2").bytes(), {{"sha256", std::string(64, 'c')}});
    quarn::start_update_check();
    ASSERT_TRUE(content_test::wait_for_background_work());
    EXPECT_FALSE(fs::exists(quarn::update_file()));
}

TEST_F(UpdateCheck, StartsOnlyWithAPackAServerAndAReasonToLook) {
    const std::string update = SeasonPakBuilder("2026.2").bytes();
    serve(update);
    quarn::paks_at_launch();
    // Without this wait the list of requests could be empty just because the check hadn't got that
    // far.
    ASSERT_TRUE(content_test::wait_for_background_work());
    EXPECT_TRUE(server.received().empty()) << "no pack installed";
    install(SeasonPakBuilder("2026.1").bytes());
    // Server and settings are as before, so the installed pack is what makes this start look for
    // an update.
    quarn::paks_at_launch();
    ASSERT_TRUE(content_test::wait_for_background_work());
    EXPECT_EQ(read_text(quarn::update_file()), update);
}

} // namespace
