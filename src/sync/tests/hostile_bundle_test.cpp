// Bundles from another device that must not be taken: each is refused with
// its sentence, and this device's files, "sync.json" among them, stay as
// they were.
#include "devices.hpp"

#include <sync/bundle.hpp>
#include <sync/quarnsha.hpp>

#include <velmor_test/zip_writer.hpp>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <random>

namespace sync_test {
namespace {

using namespace quarn::savesync;
using velmor_test::ZipEntry;
using Json = nlohmann::json;

// The tests compare these with Plan::message letter for letter, so a change of wording in the
// reader has to be made here too.
constexpr const char* not_ours = "This isn't a Velmor saves file.";
constexpr const char* damaged = "This saves file is damaged.";
constexpr const char* newer = "This saves file was made by a newer Velmor. Update this one, then import it again.";
constexpr const char* empty = "There are no saves in this file.";

// Folders are recorded as well, with a single slash as their contents, so a folder that was merely
// created also makes two snapshots differ.
std::map<std::string, Bytes> files_below(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[entry.path().string()] = entry.is_regular_file() ? sync_test::read_file(entry.path()) : Bytes{'/'};
    }
    return files;
}

std::string hash(const Bytes& bytes) { return quarnsha::sha256_hex(bytes.data(), bytes.size()); }

// A bundle as the format lays it out, from its manifest's folder records
// and the entries beside the manifest; every entry listed with its hash
// unless `unlisted` names it.
std::vector<uint8_t> bundle(Json manifest, const std::vector<ZipEntry>& entries, const std::string& unlisted = {}) {
    // Hash and size are taken from the entries as given, so a spoiled pak or season file is still
    // listed correctly and has to be refused for what it contains. The manifest is not in the
    // list, as it can't hold its own hash.
    Json files = Json::array();
    for (const ZipEntry& entry : entries) {
        if (entry.name != unlisted)
            files.push_back({{"path", entry.name}, {"sha256", hash(entry.bytes)}, {"size", entry.bytes.size()}});
    }
    // A manifest that brings its own list keeps it, which lets a caller state one that doesn't
    // match the entries.
    if (!manifest.contains("files"))
        manifest["files"] = files;
    const std::string text = manifest.dump(1, '\t');
    std::vector<ZipEntry> all{{"manifest.json", Bytes(text.begin(), text.end())}};
    all.insert(all.end(), entries.begin(), entries.end());
    return velmor_test::make_zip(all);
}

// The valid starting point; the cases change one thing in it or in the entries beside it.
Json manifest_with(Json folders) {
    return {{"kind", "velmor-saves"},
            {"format", 1},
            {"device", "iOS ABCD"},
            {"made", "2025-01-02 03:04"},
            {"folders", std::move(folders)}};
}

Json folder_record(const std::string& name) { return {{"folder", name}, {"seen", Json::array()}}; }

class HostileBundles : public Devices {};

TEST_F(HostileBundles, EachIsRefusedWithItsSentenceAndNothingChanges) {
    const Bytes pak = pak_with({}, 4);
    const ZipEntry pak_entry{"saves/original/quarn2000_pak1.mpk", pak};
    const Json one_folder = Json::array({folder_record("original")});
    const Bytes good_season = season_file({9, 1, 0, 0, {"NYG"}});
    Bytes bad_season = good_season;
    // Flips one bit after season_file has stored the CRC, so the sum no longer fits.
    bad_season[100] ^= 1;
    std::vector<ZipEntry> many_small;
    // 3,900 times 17 KiB is 66,300 KiB, while each entry is far below the 4 MiB a single one may
    // have, so the size of one entry can't be what refuses it.
    for (int i = 0; i < 3900; ++i)
        many_small.push_back({"saves/x" + std::to_string(i), Bytes(17 * 1024, 0)});
    std::vector<ZipEntry> very_many;
    // The entries are empty, so their number is tested and not their size.
    for (int i = 0; i < 100000; ++i)
        very_many.push_back({"e" + std::to_string(i), {}});
    std::vector<uint8_t> random_bytes(5000);
    // The fixed seed gives the same 5,000 bytes on each run, so a failure can be repeated.
    std::mt19937 random(85);
    for (uint8_t& byte : random_bytes)
        byte = static_cast<uint8_t>(random());
    const std::vector<uint8_t> good = bundle(manifest_with(one_folder), {pak_entry});
    // These archives have no manifest, which by itself would give the not_ours sentence. Getting
    // the damaged one shows that the name was refused before the manifest was missed.
    const auto forged = [](const std::string& name) { return velmor_test::make_forged_zip(name, {'x'}, 1, false); };
    const auto manifest_only = [](const std::string& text) {
        return velmor_test::make_zip({{"manifest.json", Bytes(text.begin(), text.end())}});
    };
    // The key is there but holds a number, so the reader has to check its type before comparing it
    // as text.
    Json kind_number = manifest_with(one_folder);
    kind_number["kind"] = 7;
    Json format_two = manifest_with(one_folder);
    format_two["format"] = 2;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string sentence;
    };
    // Which sentence comes back shows how far the reader got. 4194304 bytes is exactly 4 MiB: that
    // entry is read and the archive then fails for want of a manifest, while one byte more is
    // damaged. Cutting 30 bytes off the good bundle removes the zip's end record, which is at
    // least 22 bytes long, so it no longer opens as an archive and counts as not ours.
    const std::vector<Case> cases{
        {"leading slash", forged("/x"), damaged},
        {"backslash", forged("a\\b"), damaged},
        {"drive colon", forged("C:x"), damaged},
        {"parent part", forged("a/../b"), damaged},
        {"dot part", forged("./a"), damaged},
        {"empty name", forged(""), damaged},
        {"entry over 4 MiB", velmor_test::make_zip({{"big", Bytes(4194305, 0)}}), damaged},
        {"entry of 4 MiB is read", velmor_test::make_zip({{"big", Bytes(4194304, 0)}}), not_ours},
        {"many small entries over the total", velmor_test::make_zip(many_small), damaged},
        {"1 KiB stated, 10 MiB inflated", velmor_test::make_forged_zip("saves/x", Bytes(10 << 20, 0), 1024, true),
         damaged},
        {"100,000 entries", velmor_test::make_zip(very_many), damaged},
        {"no manifest", velmor_test::make_zip({pak_entry}), not_ours},
        {"manifest not an object", manifest_only("[1, 2]"), not_ours},
        {"kind a number", bundle(kind_number, {pak_entry}), not_ours},
        {"format 2", bundle(format_two, {pak_entry}), newer},
        {"pak of 32767 bytes", bundle(manifest_with(one_folder), {{pak_entry.name, Bytes(pak.begin(), pak.end() - 1)}}),
         damaged},
        {"one folder twice",
         bundle(manifest_with(Json::array({folder_record("original"), folder_record("original")})), {pak_entry}),
         damaged},
        {"pack id ../x", bundle(manifest_with(Json::array({folder_record("packs/../x")})), {pak_entry}), damaged},
        {"settings not an object",
         [&] {
             // Built in a lambda called on the spot, since the settings key must be in the
             // manifest before bundle() writes it out. The settings file is listed with its true
             // hash, so a wrong hash is not the cause of the refusal.
             Json manifest = manifest_with(one_folder);
             manifest["settings"] = Json::array({"settings/rules.json"});
             return bundle(manifest, {pak_entry, {"settings/rules.json", {'[', ']'}}});
         }(),
         damaged},
        {"season file failing its check",
         bundle(manifest_with(one_folder),
                {pak_entry, {"saves/original/season/season-0000000000000009-1.adv", bad_season}}),
         damaged},
        {"entry not in the manifest", bundle(manifest_with(one_folder), {pak_entry, {"extra", {1}}}, "extra"), damaged},
        {"no folders", bundle(manifest_with(Json::array()), {pak_entry}), empty},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 30), not_ours},
        {"random bytes", random_bytes, not_ours},
        {"nothing", {}, not_ours},
    };
    // Put there before the snapshot, so that a rewritten sync.json would show up as a difference.
    sync_test::write_file(config('b') / "saves" / "sync.json", {'{', '}', '\n'});
    // Marker 9 differs from the 4 in the bundles' pak, so a pak taken from one of them would
    // change this device's file.
    game_saves('b', pak_with({}, 9));
    const std::map<std::string, Bytes> before = files_below(config('b'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Plan plan = read_bundle(env('b'), c.bytes);
        EXPECT_FALSE(plan.ok);
        EXPECT_EQ(plan.message, c.sentence);
        EXPECT_TRUE(plan.folders.empty());
        // Compared after each case with the one snapshot from before the loop, so a change is
        // reported under the first case that made it.
        EXPECT_EQ(files_below(config('b')), before);
    }
    // The well-formed bundle the hostile ones were made from is taken.
    const Plan plan = read_bundle(env('b'), good);
    // Shows that the manifest and pak entry the cases share are accepted, so the refusals come
    // from what each case changed.
    EXPECT_TRUE(plan.ok) << plan.message;
}

} // namespace
} // namespace sync_test
