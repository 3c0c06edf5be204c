// The roster check against a hub on loopback HTTPS and a local folder: what
// it fetches, what it keeps, and what it tells the user.
#include "support/content_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include "roster_source.hpp"
#include "roster_state.hpp"

#include <content/rosters.hpp>
#include <content/season_pak.hpp>

#include <https_test_server.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using content_test::read_text;
using content_test::write_text;

namespace {

// Runs the whole roster check against scripted answers and compares what it leaves behind: the
// log, the paths asked for, the saved files and the queued messages. The constructor points
// QUARN_ROSTER_SOURCE at the server's /hub, so a test first sets its answers with serve() or
// serve_manifest() and then calls check(), which returns once the background work has ended. Tests
// of other sources replace that variable before they check. Files and messages stay between the
// checks of one test, and several tests rely on this to see what a second check does differently.
class RosterCheck : public content_test::ContentTest {
protected:
    RosterCheck() { set_variable("QUARN_ROSTER_SOURCE", server.base() + "/hub"); }

    void serve(const std::string& name, const std::string& body) { server.answer_path("/hub/" + name, 200, body); }
    // update() replaces whole top-level keys, so extra adds to the standard manifest or overrides
    // it: {"app": {"build": 950}} puts "app" beside the unchanged "files".
    void serve_manifest(const std::string& latest, const nlohmann::json& files,
                        const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json manifest = nlohmann::json::parse(content_test::roster_manifest("2026-10-08", latest, files));
        manifest.update(extra);
        serve("manifest.json", manifest.dump());
    }
    // The capture starts before the check and is read only after the background work has ended;
    // read sooner, the log could lack its last lines. The wait uses EXPECT because the ASSERT
    // macros return without a value, which a function returning a string can't do.
    std::string check() {
        testing::internal::CaptureStderr();
        quarn::rosters_check_again();
        EXPECT_TRUE(content_test::wait_for_background_work());
        return testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> fetched() const {
        std::vector<std::string> paths;
        for (const auto& request : server.received())
            paths.push_back(request.path);
        return paths;
    }
    // Copies the messages while holding the lock, because the check works on the same state in the
    // background. The returned vector is built before the lock is released.
    static std::vector<std::string> queued() {
        quarn::RosterState& state = quarn::roster_state();
        std::lock_guard lock(state.mutex);
        return {state.pending_messages.begin(), state.pending_messages.end()};
    }

    velmor_test::HttpsTestServer server;
};

TEST_F(RosterCheck, ChangedFilesArriveAndTheNewWeekIsAnnounced) {
    serve_manifest("2026-w5", {{"players.json", "p1"}, {"lineups/2026-w4.json", "l4"}, {"lineups/2026-w5.json", "l5"}});
    serve("players.json", content_test::roster_players());
    serve("lineups/2026-w4.json", content_test::roster_lineup("p2", "p1"));
    serve("lineups/2026-w5.json", content_test::roster_lineup("p1", "p2"));
    const std::string log = check();
    EXPECT_NE(log.find("[rosters] 3 file(s) downloaded; latest 2026-w5, made 2026-10-08\n"), std::string::npos) << log;
    EXPECT_EQ(read_text(rosters() / "lineups" / "2026-w5.json"), content_test::roster_lineup("p1", "p2"));
    EXPECT_EQ(queued(), std::vector<std::string>{"Rosters updated: Week 5"});
    // The lookups see the downloaded players without the test raising the change counter, so the
    // check itself must make them read again.
    EXPECT_EQ(quarn::roster_of("NYG").size(), 2u);
    for (const auto& request : server.received())
        EXPECT_EQ(request.authorization, "") << "a hub gets no token";

    // The manifest still gives players.json as "p1", so the second check has no reason to ask for
    // it. The 500 would make the check fail if it did; the count of 0 shows that it didn't.
    server.answer_path("/hub/players.json", 500, "");
    const std::string again = check();
    EXPECT_NE(again.find("[rosters] 0 file(s) downloaded"), std::string::npos) << again;
    EXPECT_EQ(queued(), std::vector<std::string>{"Rosters updated: Week 5"}) << "the same week is told once";
}

TEST_F(RosterCheck, AFileDeletedHereIsFetchedAgain) {
    serve_manifest("2026-w5", {{"players.json", "p1"}});
    serve("players.json", content_test::roster_players());
    check();
    // The manifest is the same for both checks, so only the file missing from the disk can cause
    // the second request counted below.
    fs::remove(rosters() / "players.json");
    check();
    EXPECT_EQ(read_text(rosters() / "players.json"), content_test::roster_players());
    const std::vector<std::string> asked = fetched();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/hub/players.json"), 2);
}

TEST_F(RosterCheck, OnlyRosterFilesForThisBuildAreFetched) {
    // Each name breaks the expected shape in its own way: a step up with "..", a second folder
    // level, another folder, a backslash, another extension, a space, an unlisted file at the top,
    // a name starting with a dot.
    const std::vector<std::string> refused{"../crews.json",    "lineups/../x.json", "lineups/a/b.json",
                                           "faces/a.json",     "lineups/a\\b.json", "lineups/x.txt",
                                           "lineups/a b.json", "crews.json",        "lineups/..json"};
    nlohmann::json files = {{"lineups/ok_1-2.json", 1}, {"lineups/new.json", 1}, {"lineups/windows.json", 1}};
    for (const std::string& name : refused)
        files[name] = 1;
    // This build is 942, as the log in ANewerAppIsAnnouncedOncePerBuild says. A min_build of 942
    // is therefore met and 943 is one too high. "platforms" may be a list, which has to include
    // the running platform, or the word "all".
    serve_manifest("", files,
                   {{"targets",
                     {{"lineups/new.json", {{"min_build", 943}}},
                      {"lineups/windows.json", {{"platforms", {"Windows", "iOS"}}}},
                      {"lineups/ok_1-2.json", {{"min_build", 942}, {"platforms", "all"}}}}}});
    serve("lineups/ok_1-2.json", "{}");
    check();
    std::vector<std::string> asked = fetched();
    // The first request is for the manifest itself. With it gone, the list must hold exactly the
    // one permitted file, so a refused name fails the test even if its request went unanswered.
    asked.erase(asked.begin());
    EXPECT_EQ(asked, std::vector<std::string>{"/hub/lineups/ok_1-2.json"});
}

TEST_F(RosterCheck, OneFailedFetchKeepsEverythingAsItWas) {
    serve_manifest("2026-w5", {{"players.json", "p1"}, {"lineups/a.json", 1}, {"lineups/b.json", 1}});
    serve("players.json", content_test::roster_players());
    serve("lineups/b.json", "{}");
    // The other two files can be served, so whatever is missing afterwards is missing because of
    // this one.
    server.answer_path("/hub/lineups/a.json", 404, "");
    const std::string log = check();
    EXPECT_NE(log.find("[rosters] hub " + server.base() + "/hub/lineups/a.json: HTTP 404\n"), std::string::npos) << log;
    // Not even the folder exists: files that did arrive are not stored until the whole set is
    // good. Code that saves each file as it comes would break this.
    EXPECT_FALSE(fs::exists(rosters()));
    EXPECT_TRUE(queued().empty());

    // A successful answer with a body that doesn't parse counts as a failed fetch too, and again
    // nothing is written.
    serve("lineups/a.json", "not json");
    EXPECT_NE(check().find("[rosters] lineups/a.json isn't JSON\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(rosters()));
}

TEST_F(RosterCheck, OversizedFilesAreRefused) {
    serve_manifest("2026-w6", {{"players.json", "big"}});
    // Spaces between brackets are valid JSON, so only the size can get this body refused: 20 *
    // 1024 * 1024 + 2 = 20971522 bytes against a limit of 16777216.
    serve("players.json", "[" + std::string(20 * 1024 * 1024, ' ') + "]");
    const std::string log = check();
    EXPECT_NE(log.find("[rosters] players.json is larger than 16777216 bytes: not taken\n"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(rosters() / "players.json"));
    // The manifest has a lower limit than the roster files: a little over 1 MiB is already too
    // much, though its format is the right one.
    serve("manifest.json", "{\"format\":\"quarn-rosters/1\",\"x\":\"" + std::string(1024 * 1024, 'x') + "\"}");
    EXPECT_NE(check().find("[rosters] manifest.json is larger than"), std::string::npos);
}

TEST_F(RosterCheck, ManifestsThatEndTheCheck) {
    // Entries that end in a colon and a space fix only the start of the line and leave the reason
    // open. A format that isn't text is reported as empty, and a known format without "files" gets
    // past the format test and fails later, under "check: ".
    const struct {
        std::string body;
        const char* log;
    } cases[] = {
        {"not json", "[rosters] manifest: "},
        {"[1]", "[rosters] manifest: it isn't a JSON object\n"},
        {R"({"format":"quarn-rosters/2","files":{}})", "[rosters] unknown format 'quarn-rosters/2'\n"},
        {R"({"format":1,"files":{}})", "[rosters] unknown format ''\n"},
        {R"({"format":"quarn-rosters/1"})", "[rosters] check: "},
        {std::string(200, '[') + std::string(200, ']'), "[rosters] manifest: "},
    };
    for (const auto& c : cases) {
        serve("manifest.json", c.body);
        EXPECT_NE(check().find(c.log), std::string::npos) << c.body;
        EXPECT_FALSE(fs::exists(rosters() / "manifest.json")) << c.body;
    }
}

TEST_F(RosterCheck, ANewerAppIsAnnouncedOncePerBuild) {
    // With no latest week and no files, the only message this check can queue is the one about the
    // app.
    serve_manifest("", {}, {{"app", {{"build", 950}}}});
    const std::string log = check();
    EXPECT_NE(log.find("[rosters] app build 950 is available (this is 942)\n"), std::string::npos) << log;
    // The build already announced is kept in app_notified, so the repeated check finds 950 there
    // and queues nothing.
    check();
    EXPECT_EQ(queued(), std::vector<std::string>{"Update available: build 950"});
    EXPECT_EQ(read_text(rosters() / "app_notified"), "950");
    // Build 960 is newer but meant for another platform, and 942 below equals the running build,
    // which isn't newer. Neither adds to the one message already queued.
    serve_manifest("", {}, {{"app", {{"build", 960}, {"platforms", {"Android"}}}}});
    check();
    serve_manifest("", {}, {{"app", {{"build", 942}}}});
    check();
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(RosterCheck, UpdatesOffAndNoSourceEndTheCheckQuietly) {
    set_variable("QUARN_ROSTER_SOURCE", std::nullopt);
    EXPECT_NE(check().find("[rosters] Roster Updates is off: using the saved lineups\n"), std::string::npos);
    // The saved switch is on, yet updates stay off, because the hub file holds nothing but a line
    // break.
    write_text(app() / "season.json", R"({"live_rosters": true})");
    write_text(resources() / "rosters" / "hub", "\n");
    EXPECT_NE(check().find("[rosters] Roster Updates is off"), std::string::npos) << "a blank hub ships nothing";
}

// Updates on through the pack and the catalog, which names no hub; a token
// that came with the program is no source (the user's own token is read
// from the keyring, with its own tests).
TEST_F(RosterCheck, ACatalogWithoutAHubLeavesNoSource) {
    set_variable("QUARN_ROSTER_SOURCE", std::string(""));
    // The pack server is this test's server as well, so a request sent there during the check
    // would also show up in received().
    set_variable("QUARN_PAK_SERVER", server.base());
    std::string error;
    ASSERT_TRUE(quarn::pak_install_bytes(content_test::SeasonPakBuilder("2026.1").bytes(), "", error)) << error;
    write_text(paks() / "catalog.json", R"({"format":"quarn-paks/1","paks":{"season2026":{"live_rosters":true}}})");
    write_text(app() / "season.json", R"({"live_rosters": true})");
    write_text(resources() / "rosters" / "token", "shipped-token");
    EXPECT_NE(check().find("[rosters] no source (rosters/hub, or a token and rosters/repo): using the saved lineups\n"),
              std::string::npos);
    EXPECT_TRUE(server.received().empty());
}

// The rosters say who plays for whom: as the season server, a hub in the
// clear is used on this machine only. The refused one is never asked (no
// name is looked up), and the check ends as with no source.
TEST_F(RosterCheck, APlainHttpHubOffThisMachineIsNotUsed) {
    const std::string hub = "http://rosters.example.invalid/hub";
    set_variable("QUARN_ROSTER_SOURCE", hub);
    const std::string log = check();
    EXPECT_NE(log.find("[rosters] the roster hub " + hub + " isn't HTTPS: not used\n"), std::string::npos) << log;
    // Lines about a fetch start with "[rosters] hub " and the address, as the 404 test shows.
    // Their absence means that the refused hub was not tried.
    EXPECT_EQ(log.find("[rosters] hub " + hub), std::string::npos) << log;
    EXPECT_EQ(quarn::roster_source().hub, "");

    // The same hub on this machine, as the other tests serve it, is used.
    set_variable("QUARN_ROSTER_SOURCE", server.base() + "/hub");
    // roster_source() returns the hub with a slash at its end, ready for a file name to be
    // appended: "/hub" becomes "/hub/".
    EXPECT_EQ(quarn::roster_source().hub, server.base() + "/hub/");
}

TEST_F(RosterCheck, AFolderServesAsASource) {
    const fs::path source = root() / "source";
    write_text(
        source / "manifest.json",
        content_test::roster_manifest("2026-10-01", "2026-w3", {{"players.json", 1}, {"lineups/2026-w3.json", 1}}));
    write_text(source / "players.json", content_test::roster_players());
    write_text(source / "lineups" / "2026-w3.json", content_test::roster_lineup("p1", ""));
    set_variable("QUARN_ROSTER_SOURCE", source.string());
    check();
    EXPECT_EQ(queued(), std::vector<std::string>{"Rosters updated: Week 3"});
    // The source variable works even with the switch off, so a check can bring in week 3 while the
    // status says "off". A folder is reported as a hub here.
    EXPECT_EQ(quarn::rosters_status(), "2026-w3, updated 2026-10-01, from a hub, Roster Updates off");
}

TEST_F(RosterCheck, AManifestWithoutChangesIsKeptWithoutRaisingTheCounter) {
    serve_manifest("2026-w5", {{"players.json", "p1"}});
    serve("players.json", content_test::roster_players());
    check();
    // The lambda limits the lock to this one read. Held any longer, it would block the check
    // below, which needs the same state.
    const int generation = [] {
        quarn::RosterState& state = quarn::roster_state();
        std::lock_guard lock(state.mutex);
        return state.generation;
    }();
    // The file entries are the same and only a note differs. The new manifest must be saved, but
    // the counter must stay put, as raising it would make the lookups read unchanged files again.
    serve_manifest("2026-w5", {{"players.json", "p1"}}, {{"note", "rewritten"}});
    check();
    quarn::RosterState& state = quarn::roster_state();
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.generation, generation);
    EXPECT_NE(read_text(rosters() / "manifest.json").find("rewritten"), std::string::npos);
}

} // namespace
