// The season pack and the rosters at the real program's start, against a
// season server and a roster hub on loopback HTTPS: the pack downloaded and
// installed, the rosters seeded from it and brought up to date, a newer pack
// waiting for the next start and going in there.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"
#include "support/season_pak_builder.hpp"

#include <https_test_server.hpp>
#include <velmor_test/event_log.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fstream>

namespace fs = std::filesystem;
using content_test::SeasonPakBuilder;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

// The server outlives each single run of the program, so a test changes what the next start finds
// by calling offer between runs. The app folder likewise carries over from run to run.
class SeasonStart : public testing::Test {
protected:
    // Publishes one version of the pack along with a catalog that names it. The pack is built
    // once, and the same bytes are served and hashed, so the catalog's sha256 fits the download.
    // Its rosters are dated 2026-09-01 and go up to week 2026-w4, older than what serve_rosters
    // gives.
    void offer(const std::string& version) {
        const std::string pack =
            SeasonPakBuilder(version).manifest("headshots", true).rosters("2026-09-01", "2026-w4").bytes();
        server_.answer_path("/paks/" + version + ".qzpak", 200, pack);
        const nlohmann::json catalog = {{"format", "quarn-paks/1"},
                                        {"paks",
                                         {{"season2026",
                                           {{"version", version},
                                            {"file", "paks/" + version + ".qzpak"},
                                            {"sha256", content_test::sha256_of(pack)}}}}},
                                        {"live_rosters", {{"hub", "hub/"}}}};
        // The catalog's path is the same for each version, while the pack's path has the version
        // in it: a second offer changes what the catalog names.
        server_.answer_path("/catalog.json", 200, catalog.dump());
    }
    // The hub's manifest is dated 2026-10-08 with 2026-w5 as its latest, ahead of the pack's
    // snapshot, so the program has a reason to update. The manifest lists three files, and each
    // has an answer here; the test expects the log to say that 3 were downloaded.
    void serve_rosters() {
        const nlohmann::json files = {
            {"players.json", "p2"}, {"lineups/2026-w4.json", "l4b"}, {"lineups/2026-w5.json", "l5"}};
        server_.answer_path("/hub/manifest.json", 200, content_test::roster_manifest("2026-10-08", "2026-w5", files));
        server_.answer_path("/hub/players.json", 200, content_test::roster_players());
        server_.answer_path("/hub/lineups/2026-w4.json", 200, content_test::roster_lineup("p2", "p1"));
        server_.answer_path("/hub/lineups/2026-w5.json", 200, content_test::roster_lineup("p1", "p2"));
    }
    // Runs the program until its log holds `line`, then asks it to quit as
    // a closed window does; the log of that run.
    std::string run_until(const Program& program, const std::vector<std::string>& arguments,
                          std::vector<std::pair<std::string, std::string>> env, const std::string& line) {
        // `env` is a copy, so these additions stay within this run. The certificate file lets the
        // program's HTTPS accept the loopback server.
        env.emplace_back("QUARN_PAK_SERVER", server_.base());
        env.emplace_back("SSL_CERT_FILE", velmor_test::HttpsTestServer::certificate_file());
        const fs::path log = program.app_folder() / "quarn.log";
        bool seen = false;
        const auto run = program.run(arguments, env, [&](pid_t child) {
            // The wait also ends when the program stops making progress, so a line that never
            // comes still leads to the SIGTERM. The outcome is checked after the run, when the
            // whole log can be shown with it.
            seen = velmor_test::wait_until([&] { return read_text(log).find(line) != std::string::npos; },
                                           program.progress());
            ::kill(child, SIGTERM);
        });
        EXPECT_TRUE(seen) << line << "\n" << read_text(log);
        EXPECT_TRUE(run.exited_with(0)) << run.terminal;
        return read_text(log);
    }

    const quarn_test::TestFolder folder_{"season-start"};
    velmor_test::HttpsTestServer server_;
};

// Counts without overlap, as each search starts after the last match: "aa" is in "aaaa" 2 times,
// at 0 and 2. `part` must not be empty, or the search would stay at the same place for ever.
size_t count(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

// Three runs share one app folder: the first installs 2026.1 and updates the rosters, the second
// only downloads 2026.2, and the third installs it. Their order matters, since each starts from
// the files the one before left.
TEST_F(SeasonStart, ThePackArrivesTheRostersFollowAndANewerPackGoesInAtTheNextStart) {
    const Program program(VELMOR_TEST_PROGRAM, folder_.path());
    // The import is a run of its own that must exit with 0 before the season runs start.
    quarn_test::write_bytes(folder_.path() / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", (folder_.path() / "game.z64").string(), "--exit-after-import"}, {})
                    .exited_with(0));
    const fs::path app = program.app_folder();
    // The test ROM is not the one the 2026 Season's teams are made for: it
    // plays its own teams, as the Teams tab's "ROM's Own" chooses.
    std::ofstream(app / "season.json") << R"({"live_rosters": true, "rosters": "rom"})";
    offer("2026.1");
    serve_rosters();

    // Waits for the rosters' line because it comes last: once it is in the log, the pack's install
    // and the snapshot's seeding should be there too.
    const std::string first = run_until(program, {"--game", "quarn2026"}, {{"QUARN_PAK_DOWNLOAD", "1"}},
                                        "[status] Rosters updated: Week 5\n");
    EXPECT_NE(first.find("[season pak] installed season2026 2026.1 ("), std::string::npos) << first;
    EXPECT_NE(
        first.find("[rosters] started from the snapshot in " + (app / "paks" / "season2026").string() + " (ok)\n"),
        std::string::npos)
        << first;
    EXPECT_NE(first.find("[rosters] 3 file(s) downloaded; latest 2026-w5, made 2026-10-08\n"), std::string::npos)
        << first;
    EXPECT_EQ(count(first, "[status] Rosters updated: Week 5\n"), 1u) << first;
    // The pack was built with week 4 rosters, so matching week 5 contents on disk show that the
    // hub's file was stored.
    EXPECT_EQ(read_text(app / "rosters" / "lineups" / "2026-w5.json"), content_test::roster_lineup("p1", "p2"));

    offer("2026.2");
    const std::string second =
        run_until(program, {}, {}, "[season pak] update 2026.2 downloaded: it goes in at the next start\n");
    // The hub still serves the same rosters, so there is nothing to announce. The zero also needs
    // a log that starts afresh with each run, as the first run's held this line once.
    EXPECT_EQ(count(second, "[status] Rosters updated"), 0u) << second;

    const std::string third =
        run_until(program, {"--game", "quarn2026"}, {}, "[status] 2026 Season updated: new uniforms and art\n");
    EXPECT_NE(third.find("[season pak] update installed: 2026.1 -> 2026.2\n"), std::string::npos) << third;
    // Looks for the text as it stands in the file, so it depends on the JSON being written without
    // a space after the colon.
    EXPECT_NE(read_text(app / "paks" / "season2026" / "pak.json").find("\"version\":\"2026.2\""), std::string::npos);
    // The waiting download must be gone once it is installed.
    EXPECT_FALSE(fs::exists(app / "paks" / "season2026.update.qzpak"));
}

} // namespace
