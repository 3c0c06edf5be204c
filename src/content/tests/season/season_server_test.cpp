// The season server's address, its catalog and the switches it sets, and
// the download of the pack, against a real HTTPS server on loopback.
#include "support/content_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include "season_catalog.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>
#include <content/season_server.hpp>

#include <https_test_server.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace fs = std::filesystem;
using content_test::SeasonPakBuilder;
using content_test::write_text;
using velmor_test::HttpsTestServer;

namespace {

// Drives the season functions through a variable, files written under the fixture's folders and
// the answers of a local server, then checks what they return, log and store. A test builds a body
// with catalog(), publishes it with serve_catalog() and calls fetch(), so that the switches and
// the update check have a catalog to go by. SeasonDownload's tests skip fetch(), because the
// download gets the catalog itself, and use start() to turn its callback into a result they can
// wait for. Installed packs and the kept catalog carry over between the steps of a test, so the
// order of the steps matters.
nlohmann::json catalog(const nlohmann::json& entry, const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json body = {{"format", "quarn-paks/1"}, {"paks", {{"season2026", entry}}}};
    // update() replaces top-level keys that are already there: an extra "format" of quarn-paks/2
    // takes the place of quarn-paks/1, while "live_rosters" is added beside "paks".
    body.update(extra);
    return body;
}

class SeasonServer : public content_test::ContentTest {
protected:
    void serve_catalog(const nlohmann::json& body) { server.answer_path("/catalog.json", 200, body.dump()); }
    void use_server() { set_variable("QUARN_PAK_SERVER", server.base()); }
    // ASSERT_TRUE in a helper returns from the helper alone, so after a failed install the calling
    // test still goes on. The flag goes into the pack's manifest, which is separate from the
    // catalog's switch of the same name.
    void install(const std::string& version, bool headshots = true) {
        std::string error;
        ASSERT_TRUE(
            quarn::pak_install_bytes(SeasonPakBuilder(version).manifest("headshots", headshots).bytes(), "", error))
            << error;
    }
    // Drops the parsed catalog: the tests look at the kept file and at the functions that depend
    // on it. The error holds the reason when this returns false.
    static bool fetch(std::string& error) {
        nlohmann::json fetched;
        return quarn::fetch_catalog(fetched, error);
    }

    // GoogleTest makes a new fixture object for each test, so answers set in one test don't reach
    // the next.
    HttpsTestServer server;
};

TEST_F(SeasonServer, TheAddressComesCleanedFromTheVariableOrTheShippedFile) {
    write_text(resources() / "paks" / "server", " https://shipped.example/base \n");
    EXPECT_EQ(quarn::pak_server(), "https://shipped.example/base/");
    const struct {
        const char* value;
        const char* address;
    } cases[] = {
        {"", ""},
        {" https://seasons.example/ a\n", "https://seasons.example/a/"},
        {"ftp://seasons.example/", ""},
        {"HTTPS://seasons.example/", ""},
        {"http://seasons.example/", ""},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"http://localhost/x/", "http://localhost/x/"},
        {"http://[::1]:80", "http://[::1]:80/"},
        {"http://127.0.0.1.example/", ""},
        {"http://127.0.0.1@seasons.example/", ""},
    };
    for (const auto& c : cases) {
        set_variable("QUARN_PAK_SERVER", c.value);
        EXPECT_EQ(quarn::pak_server(), c.address) << c.value;
    }
}

TEST_F(SeasonServer, AnAddressInTheClearIsRefusedWithALogLine) {
    set_variable("QUARN_PAK_SERVER", "http://seasons.example/");
    // The capture has to start before fetch(), which is when the line is written. The caller's
    // error names no address; the log line does.
    testing::internal::CaptureStderr();
    std::string error;
    EXPECT_FALSE(fetch(error));
    EXPECT_EQ(error, "this build has no season server");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("http://seasons.example/ isn't HTTPS"), std::string::npos);
}

TEST_F(SeasonServer, AGoodCatalogIsKeptAndABadOneLeavesItInForce) {
    use_server();
    // The digest has the form the catalog reader accepts, 64 lower-case hex digits; the refused
    // rows below depart from this one rule at a time or break the format or the outer type.
    const nlohmann::json good = catalog({{"version", "2026.2"}, {"sha256", std::string(64, 'a')}, {"file", "p"}});
    serve_catalog(good);
    std::string error;
    ASSERT_TRUE(fetch(error)) << error;
    // The kept file is compared with the served text itself, so the catalog must be stored without
    // being rewritten or reordered.
    EXPECT_EQ(content_test::read_text(paks() / "catalog.json"), good.dump());

    const struct {
        nlohmann::json body;
        const char* error;
    } refused[] = {
        {catalog({{"sha256", std::string(64, 'b')}}, {{"format", "quarn-paks/2"}}),
         "the season server's catalog can't be read"},
        {catalog({{"sha256", ""}}), "the season server's catalog can't be read"},
        {catalog({{"sha256", std::string(63, 'b')}}), "the season server's catalog can't be read"},
        {catalog({{"sha256", std::string(64, 'B')}}), "the season server's catalog can't be read"},
        {nlohmann::json::array(), "the season server's catalog can't be read"},
    };
    // The good catalog is checked after each refusal and not just at the end, so a row that
    // overwrites it is named by its own failure.
    for (const auto& c : refused) {
        serve_catalog(c.body);
        EXPECT_FALSE(fetch(error)) << c.body;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(content_test::read_text(paks() / "catalog.json"), good.dump());
    }
    server.answer_path("/catalog.json", 503, "");
    EXPECT_FALSE(fetch(error));
    EXPECT_EQ(error, "the season server answered 503");
    // Port 1 on loopback is expected to have no listener, so the connection itself fails. That
    // gives another message than the 503 above, where a server did answer.
    set_variable("QUARN_PAK_SERVER", "https://127.0.0.1:1/");
    EXPECT_FALSE(fetch(error));
    EXPECT_EQ(error, "the season server can't be reached");
    EXPECT_EQ(content_test::read_text(paks() / "catalog.json"), good.dump());
}

// The comparison goes character by character. With "2026.9" installed, "2026.10" is no update,
// because at the sixth character '1' sorts before '9'; "2026.9a" is one, because it extends the
// installed text. A version that is a number and not a string still lets the catalog load but
// offers no update.
TEST_F(SeasonServer, NewerVersionsCompareAsText) {
    use_server();
    install("2026.9");
    const struct {
        nlohmann::json entry;
        const char* newer;
    } cases[] = {
        {{{"version", "2026.10"}}, ""}, {{{"version", "2026.9a"}}, "2026.9a"},
        {{{"version", "2026.9"}}, ""},  {{{"version", "2027.1"}, {"available", false}}, ""},
        {{{"version", 2027}}, ""},
    };
    for (const auto& c : cases) {
        serve_catalog(catalog(c.entry));
        std::string error;
        ASSERT_TRUE(fetch(error)) << error;
        EXPECT_EQ(quarn::pak_update_available(), c.newer) << c.entry;
    }
}

// Each step changes one condition, so the order matters: the pack alone isn't enough, the
// catalog's switch then turns headshots on, and either an unavailable entry or the pack's own flag
// turns them off again.
TEST_F(SeasonServer, SwitchesFollowThePackAndTheCatalog) {
    use_server();
    EXPECT_FALSE(quarn::headshots_allowed()) << "no pack";
    install("2026.1");
    EXPECT_FALSE(quarn::headshots_allowed()) << "no catalog";
    serve_catalog(catalog({{"headshots", true}}));
    std::string error;
    ASSERT_TRUE(fetch(error)) << error;
    EXPECT_TRUE(quarn::headshots_allowed());
    serve_catalog(catalog({{"headshots", true}, {"available", false}}));
    ASSERT_TRUE(fetch(error)) << error;
    EXPECT_FALSE(quarn::headshots_allowed()) << "an entry that isn't available turns every switch off";
    install("2026.2", false);
    // The entry is available again here, which leaves the pack's flag as the sole reason for the
    // switch to be off.
    serve_catalog(catalog({{"headshots", true}}));
    ASSERT_TRUE(fetch(error)) << error;
    EXPECT_FALSE(quarn::headshots_allowed()) << "the pack's own flag is off";

    // The pack with its flag off is still installed at this point, so shipped content allows
    // headshots whatever that flag says.
    write_text(resources() / "packs" / "quarn2026" / "pack.json", "{}");
    quarn::content_dirs_refresh();
    EXPECT_TRUE(quarn::headshots_allowed()) << "content shipped with the program";
}

TEST_F(SeasonServer, RosterUpdatesNeedTheUserAndThePackAndTheCatalog) {
    use_server();
    EXPECT_FALSE(quarn::live_rosters_on()) << "no setting, no shipped source";
    write_text(app() / "season.json", R"({"live_rosters": true})");
    EXPECT_FALSE(quarn::live_rosters_on()) << "no pack";
    install("2026.1");
    EXPECT_FALSE(quarn::live_rosters_on()) << "no catalog";
    // A relative hub is joined to the server's address: "hub/" becomes the base followed by
    // "/hub/". The full address served next is kept as it is, with no slash added, and is still
    // reported while the catalog's switch is off.
    serve_catalog(catalog({{"live_rosters", true}}, {{"live_rosters", {{"hub", "hub/"}}}}));
    std::string error;
    ASSERT_TRUE(fetch(error)) << error;
    EXPECT_TRUE(quarn::live_rosters_on());
    EXPECT_EQ(quarn::pak_rosters_hub(), server.base() + "/hub/");
    serve_catalog(catalog({{"live_rosters", false}}, {{"live_rosters", {{"hub", "https://hub.example/r"}}}}));
    ASSERT_TRUE(fetch(error)) << error;
    EXPECT_FALSE(quarn::live_rosters_on());
    EXPECT_EQ(quarn::pak_rosters_hub(), "https://hub.example/r");

    // The catalog in force still says false, so a shipped hub doesn't need its consent. The text
    // "yes" isn't a boolean and doesn't turn updates off; a real false does.
    write_text(resources() / "rosters" / "hub", "https://hub.example/\n");
    write_text(app() / "season.json", R"({"live_rosters": "yes"})");
    EXPECT_TRUE(quarn::live_rosters_on()) << "a shipped source, and a setting that isn't a switch";
    write_text(app() / "season.json", R"({"live_rosters": false})");
    EXPECT_FALSE(quarn::live_rosters_on());
}

// Shared by the download's callback and the test that polls it, hence the mutex around both sides.
// The call count shows a callback that comes twice, which the flag alone would hide.
struct Outcome {
    std::mutex mutex;
    bool called = false;
    bool ok = false;
    std::string message;
    int calls = 0;
};

class SeasonDownload : public SeasonServer {
protected:
    // The callback owns a share of the outcome, so a late call still has somewhere to write after
    // a wait has timed out. The checks are EXPECTs, so the pointer returned is never null and
    // callers can read the message straight from it.
    std::shared_ptr<Outcome> start() {
        auto outcome = std::make_shared<Outcome>();
        const bool started = quarn::pak_download_start([outcome](bool ok, const std::string& message) {
            std::lock_guard lock(outcome->mutex);
            outcome->called = true;
            outcome->ok = ok;
            outcome->message = message;
            ++outcome->calls;
        });
        EXPECT_TRUE(started);
        EXPECT_TRUE(content_test::wait_until([&] {
            std::lock_guard lock(outcome->mutex);
            return outcome->called;
        }));
        // Being called back doesn't mean that the job has ended. Without this second wait the next
        // start() could be refused as busy, and callers, who read the fields without the lock,
        // could meet a late write.
        EXPECT_TRUE(content_test::wait_for_background_work());
        return outcome;
    }
};

TEST_F(SeasonDownload, ThePackComesFromTheCatalogsAddress) {
    use_server();
    // The digest is taken from the very bytes the server hands out, and "files/season.qzpak" is
    // resolved against the server's address.
    const std::string pack = SeasonPakBuilder("2026.4").bytes();
    server.answer_path("/files/season.qzpak", 200, pack);
    serve_catalog(
        catalog({{"version", "2026.4"}, {"file", "files/season.qzpak"}, {"sha256", content_test::sha256_of(pack)}}));
    const auto outcome = start();
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->message, "2026 Season added");
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(quarn::season_pak_version(), "2026.4");
}

TEST_F(SeasonDownload, FailuresAreReportedToTheCaller) {
    use_server();
    const std::string pack = SeasonPakBuilder("2026.4").bytes();
    const std::string sha = content_test::sha256_of(pack);
    server.answer_path("/p.qzpak", 200, pack);
    server.answer_path("/gone.qzpak", 404, "");
    // A row without a digest counts as not available, just like one marked so, and a full address
    // in "file" works as well as a relative one.
    const struct {
        nlohmann::json entry;
        std::string message;
    } cases[] = {
        {{{"file", "p.qzpak"}}, "The 2026 Season isn't available from the server right now."},
        {{{"file", "p.qzpak"}, {"sha256", sha}, {"available", false}},
         "The 2026 Season isn't available from the server right now."},
        {{{"file", "p.qzpak"}, {"sha256", sha}, {"min_build", 943}},
         "The 2026 Season on the server needs a newer Velmor."},
        {{{"file", "gone.qzpak"}, {"sha256", sha}}, "Couldn't download the 2026 Season (HTTP 404)."},
        {{{"file", "p.qzpak"}, {"sha256", std::string(64, '0')}},
         "The 2026 Season wasn't installed: the download doesn't match the server's checksum."},
        {{{"file", server.base() + "/p.qzpak"}, {"sha256", sha}, {"version", "2026.4"}}, "2026 Season added"},
    };
    for (const auto& c : cases) {
        serve_catalog(catalog(c.entry));
        EXPECT_EQ(start()->message, c.message) << c.entry;
    }
    // Here the catalog itself fails, so the message wraps the catalog's error; the 404 row above
    // fails at the pack and gives the HTTP status instead.
    server.answer_path("/catalog.json", 500, "");
    EXPECT_EQ(start()->message, "Couldn't get the 2026 Season: the season server answered 500.");
}

TEST_F(SeasonDownload, OnlyOneDownloadRunsAtATime) {
    use_server();
    // An answer that doesn't end keeps the first download running while the second is tried; a
    // short one could finish first and let the second start.
    server.answer_endlessly(200);
    serve_catalog(catalog({{"file", "slow.qzpak"}, {"sha256", std::string(64, '0')}}));
    auto first = std::make_shared<Outcome>();
    ASSERT_TRUE(quarn::pak_download_start([first](bool, const std::string& message) {
        std::lock_guard lock(first->mutex);
        first->called = true;
        first->message = message;
    }));
    EXPECT_TRUE(quarn::pak_download_busy());
    auto second = std::make_shared<Outcome>();
    EXPECT_FALSE(quarn::pak_download_start([second](bool, const std::string&) {
        std::lock_guard lock(second->mutex);
        second->called = true;
    }));
    // Nothing here cancels the first download, so it has to end and report by itself. The second
    // outcome is read only after the background work is over, when a wrongly kept callback would
    // have run.
    EXPECT_TRUE(content_test::wait_until([&] {
        std::lock_guard lock(first->mutex);
        return first->called;
    }));
    EXPECT_TRUE(content_test::wait_for_background_work());
    std::lock_guard lock(second->mutex);
    EXPECT_FALSE(second->called);
}

} // namespace
