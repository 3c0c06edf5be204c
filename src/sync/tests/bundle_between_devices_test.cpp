// Saves carried from device A to device B: what A's game saved goes into a
// bundle, and B's reading of it decides folder by folder by the seasons'
// lineage and by the paks each device has had.
#include "devices.hpp"

#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>

#include "pak_store.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

namespace sync_test {
namespace {

using namespace quarn::savesync;

// Adds a one-way trip between the two devices, and a reset that lets one test play many histories
// in turn.
class BundleBetweenDevices : public Devices {
protected:
    // Exports on one device and reads the bytes on the other, without applying the plan. A failed
    // export is reported but doesn't stop the read, so callers still check the plan's ok.
    Plan carry(char from, char to) {
        const ExportResult made = make_bundle(env(from));
        EXPECT_TRUE(made.ok) << made.message;
        return read_bundle(env(to), made.bytes);
    }

    // The run ends before its files are deleted. Both config folders are then made again, empty,
    // so that nothing the last case left below folder_ can sway the next verdict.
    void start_over() {
        end_run();
        fs::remove_all(folder_);
        fs::create_directories(config('a'));
        fs::create_directories(config('b'));
    }
};

// Runs a shell command and returns its standard output; error output isn't captured. The status is
// what pclose reports, 0 when the command exited with 0.
std::string command_output(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    // Appending by count keeps NUL bytes in the output, and a read of 0 bytes ends the loop.
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, got);
    status = ::pclose(pipe);
    return output;
}

// Each row builds its history on empty devices, carries A's saves to B and checks the verdict, its
// wording and whether the folder is marked to be taken. Only "new" and "newer" are marked; "same",
// "older" and "conflict" leave B's saves alone.
TEST_F(BundleBetweenDevices, VerdictsFollowLineageAndThePaksEachDeviceHad) {
    // The first two numbers are the season's id and gen, the next two its team, as a place in the
    // list, and its week. So this is gen 3 of season 5, played as BOS, and season4 is its next
    // gen.
    const Bytes season3 = season_file({5, 3, 1, 2, {"NYG", "BOS"}});
    const Bytes season4 = season_file({5, 4, 1, 6, {"NYG", "BOS"}});
    // The same id and gen as season3 with another team and week: two different files that claim
    // the same place in one season.
    const Bytes rival3 = season_file({5, 3, 0, 9, {"NYG", "BOS"}});
    // These paks hold no season and differ only by their marker, so verdicts about them have to
    // come from the paks each device has had.
    const Bytes plain1 = pak_with({}, 1);
    const Bytes plain2 = pak_with({}, 2);
    const Bytes plain3 = pak_with({}, 3);
    struct Case {
        const char* name;
        // Building the table runs none of these. Each is called after start_over, because it
        // writes into the device folders.
        std::function<void()> histories;
        const char* verdict;
        const char* why;
        bool take;
    };
    const std::vector<Case> cases{
        {"same pak",
         [&] {
             game_saves('a', plain1);
             game_saves('b', plain1);
         },
         "same", "the same pak", false},
        {"nothing here", [&] { game_saves('a', plain1); }, "new", "nothing here", true},
        {"their season went on",
         [&] {
             // A moves on from gen 3 to gen 4 while B stays at gen 3, so what B has is a step that
             // A has already passed.
             put_season('a', season3);
             game_saves('a', pak_with({season3}));
             put_season('a', season4);
             game_saves('a', pak_with({season4}));
             put_season('b', season3);
             game_saves('b', pak_with({season3}));
         },
         "newer", "their seasons carry on from these", true},
        {"this device's season went on",
         [&] {
             // The mirror image of the row above: B is the one at gen 4, and taking A's gen 3
             // would set it back.
             put_season('a', season3);
             game_saves('a', pak_with({season3}));
             put_season('b', season3);
             game_saves('b', pak_with({season3}));
             put_season('b', season4);
             game_saves('b', pak_with({season4}));
         },
         "older", "these seasons carry on from theirs", false},
        {"one season played apart",
         [&] {
             // Both devices are at gen 3 of season 5 with different contents. Neither carries on
             // from the other, so there is no newer side to pick.
             put_season('a', season3);
             game_saves('a', pak_with({season3}));
             put_season('b', rival3);
             game_saves('b', pak_with({rival3}));
         },
         "conflict", "seasons both changed", false},
        {"their device had this pak",
         [&] {
             game_saves('a', plain1);
             // Making a bundle notes the pak A holds at that moment, so plain1 is on A's record
             // before plain2 replaces it.
             ASSERT_TRUE(make_bundle(env('a')).ok);
             game_saves('b', plain1);
             game_saves('a', plain2);
         },
         "newer", "their device had this pak and saved since", true},
        {"this device had their pak",
         [&] {
             // A still holds plain1, which B had before it saved plain2, so B is ahead.
             game_saves('a', plain1);
             game_saves('b', plain1);
             game_saves('b', plain2);
         },
         "older", "this device had their pak and saved since", false},
        {"both saved since",
         [&] {
             // Both start from plain1 and then part: A ends with plain2 and B with plain3. Neither
             // device has had the other's current pak, so neither is ahead.
             game_saves('a', plain1);
             game_saves('b', plain1);
             game_saves('a', plain2);
             game_saves('b', plain3);
         },
         "conflict", "both changed", false},
    };
    for (const Case& c : cases) {
        // Names the row in failure messages. A failed ASSERT in this loop ends the whole test, so
        // the rows after it don't run.
        SCOPED_TRACE(c.name);
        start_over();
        c.histories();
        const Plan plan = carry('a', 'b');
        ASSERT_TRUE(plan.ok) << plan.message;
        ASSERT_EQ(plan.folders.size(), 1u);
        const FolderPlan& folder = plan.folders[0];
        EXPECT_EQ(folder.folder, "original");
        EXPECT_EQ(folder.label, "Original 1999");
        EXPECT_STREQ(verdict_name(folder.verdict), c.verdict);
        EXPECT_EQ(folder.why, c.why);
        EXPECT_EQ(folder.take, c.take);
        // The plan carries A's pak byte for byte whatever the verdict, also when the folder isn't
        // marked to be taken.
        EXPECT_EQ(folder.pak, sync_test::read_file(pak_file('a')));
    }
}

// What the bundle holds is checked by the zip tools and sha256sum: every
// listed entry extracts to the bytes its hash names.
TEST_F(BundleBetweenDevices, TheBundlePassesTheZipToolsAndItsHashesAreTheEntries) {
    // The id is padded to 16 hex digits in the file name and the gen follows it, which gives
    // season-0000000000ABCDEF-3.adv.
    const Bytes season3 = season_file({0xABCDEF, 3, 1, 2, {"NYG", "BOS"}});
    put_season('a', season3);
    game_saves('a', pak_with({season3}));
    install_pack('a', "nfl-2026");
    // A second pak, saved under the roster pack, gets a folder of its own. That makes two paks in
    // the bundle but still one season.
    game_saves('a', pak_with({}, 7), "nfl-2026");
    sync_test::write_file(config('a') / "rules.json", {'{', '}'});
    const ExportResult made = make_bundle(env('a'));
    ASSERT_TRUE(made.ok) << made.message;
    EXPECT_EQ(made.paks, 2);
    EXPECT_EQ(made.seasons, 1);
    const fs::path file = folder_ / "saves.qzsave";
    sync_test::write_file(file, made.bytes);
    int status = 0;
    // The test mode of unzip reads each entry and checks it against its stored CRC without writing
    // files. The extraction after it uses -o so that it can't stop to ask about overwriting.
    const std::string test = command_output("unzip -t '" + file.string() + "'", status);
    EXPECT_EQ(status, 0) << test;
    command_output("unzip -o -q '" + file.string() + "' -d '" + (folder_ / "out").string() + "'", status);
    ASSERT_EQ(status, 0);
    const nlohmann::json manifest = nlohmann::json::parse(sync_test::read_file(folder_ / "out" / "manifest.json"));
    // Pins the count before the loop, which would pass without checking anything if the list were
    // empty.
    ASSERT_EQ(manifest["files"].size(), 4u);
    for (const nlohmann::json& record : manifest["files"]) {
        const std::string path = record["path"];
        // sha256sum prints the 64 hex digits first and the file name after them, hence the substr.
        const std::string sum = command_output("sha256sum '" + (folder_ / "out" / path).string() + "'", status);
        EXPECT_EQ(sum.substr(0, 64), record["sha256"]) << path;
        EXPECT_EQ(fs::file_size(folder_ / "out" / path), record["size"]) << path;
    }
    // The manifest and the readme lead, and the other entries follow in path order. The comparison
    // is of the whole list, so a changed order fails as well as a missing name.
    EXPECT_EQ(made.entries, (std::vector<std::string>{
                                "manifest.json", "README.txt", "saves/original/packs/nfl-2026/quarn2000_pak1.mpk",
                                "saves/original/quarn2000_pak1.mpk",
                                "saves/original/season/season-0000000000ABCDEF-3.adv", "settings/rules.json"}));
    // B has no pack: the pack folder refuses the whole bundle.
    EXPECT_EQ(read_bundle(env('b'), made.bytes).message,
              "These saves are for the roster pack \"nfl-2026\", which isn't on this device. Add that pack first, "
              "then import again.");
    // The same bytes are read again once B has the pack, so the pack alone makes the difference
    // between refusal and a plan of two folders.
    install_pack('b', "nfl-2026");
    const Plan plan = read_bundle(env('b'), made.bytes);
    ASSERT_TRUE(plan.ok) << plan.message;
    ASSERT_EQ(plan.folders.size(), 2u);
    EXPECT_EQ(plan.folders[0].label, "Original 1999");
    // The season was made with week 2, and the label counts weeks from 1, so it reads week 3.
    EXPECT_EQ(plan.folders[0].theirs, "BOS, week 3");
    EXPECT_EQ(plan.folders[1].label, "Standard (nfl-2026)");
    EXPECT_EQ(plan.settings.at("rules.json"), "{}");
}

// The manifest as people and other tools read it: sorted keys, one tab per
// level, the folder's record with its season and lineage.
TEST_F(BundleBetweenDevices, TheManifestDescribesEachFolder) {
    const Bytes season3 = season_file({0xABCDEF, 3, 1, 2, {"NYG", "BOS"}});
    put_season('a', season3);
    game_saves('a', pak_with({season3}));
    Env fixed = env('a');
    fixed.now = 1700000000;
    const ExportResult made = make_bundle(fixed);
    ASSERT_TRUE(made.ok);
    const fs::path file = folder_ / "saves.qzsave";
    sync_test::write_file(file, made.bytes);
    int status = 0;
    // With -p, unzip writes just the entry's bytes to standard output, so this is the manifest
    // text exactly as it was packed.
    const std::string text = command_output("unzip -p '" + file.string() + "' manifest.json", status);
    const std::string readme = command_output("unzip -p '" + file.string() + "' README.txt", status);
    // Compared as raw text because parsing would lose the layout. The 13 characters run from the
    // opening brace, through the newline and the tab, to the quote that opens the value of
    // "build".
    EXPECT_EQ(text.substr(0, 13), "{\n\t\"build\": \"");
    const nlohmann::json manifest = nlohmann::json::parse(text);
    const std::string made_text = manifest["made"];
    // The device and time come from the manifest itself, so the test shows that the two texts
    // agree without fixing the device's name.
    EXPECT_EQ(readme, "Velmor saves from " + manifest["device"].get<std::string>() + ", " + made_text +
                          ".\nControllerPak saves and Advanced seasons. No save states, no ROM.\n"
                          "On the other device: Settings > General > Saves > Import Save File.\n");
    EXPECT_EQ(manifest["kind"], "velmor-saves");
    EXPECT_EQ(manifest["format"], 1);
    EXPECT_EQ(manifest["settings"], nlohmann::json::array());
    const nlohmann::json& folder = manifest["folders"][0];
    EXPECT_EQ(folder["folder"], "original");
    EXPECT_EQ(folder["engine"], "original");
    EXPECT_EQ(folder["mode"], "base");
    EXPECT_EQ(folder["pack"], "");
    EXPECT_EQ(folder["pak"], "saves/original/quarn2000_pak1.mpk");
    // The manifest gives this CRC in two forms: eight upper-case hex digits in the season's
    // record, and a plain number in the lineage.
    const uint32_t crc = season_crc(season3);
    char crc_text[9];
    std::snprintf(crc_text, sizeof(crc_text), "%08X", crc);
    EXPECT_EQ(folder["seasons"][0], (nlohmann::json{{"crc", crc_text},
                                                    {"file", "saves/original/season/season-0000000000ABCDEF-3.adv"},
                                                    {"gen", 3},
                                                    {"id", "0000000000ABCDEF"},
                                                    {"in_pak", true},
                                                    {"team", "BOS"},
                                                    {"week", 2}}));
    EXPECT_EQ(folder["lineage"], (nlohmann::json::array({nlohmann::json::array({"0000000000ABCDEF", 3, crc})})));
    // The last hash in "seen" is that of the pak being carried, so it has to match the hash in the
    // pak's file record.
    const std::string pak_hash = made.bytes.empty() ? "" : folder["seen"].back().get<std::string>();
    EXPECT_EQ(pak_hash, manifest["files"][1]["sha256"]);
    // The fingerprints of the saves and of the bundle agree until a season
    // file changes.
    EXPECT_EQ(bundle_fingerprint(made.bytes), saves_fingerprint(fixed));
    Bytes changed = season3;
    // One flipped bit in the season file, with the pak left as it was, has to be enough to tell
    // the saves from the bundle.
    changed[300] ^= 1;
    sync_test::write_file(pak_folder('a') / "season" / "season-0000000000ABCDEF-3.adv", changed);
    EXPECT_NE(bundle_fingerprint(made.bytes), saves_fingerprint(fixed));
}

} // namespace
} // namespace sync_test
