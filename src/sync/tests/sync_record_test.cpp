// The ground floor: crash-safe writes, the device label and the seen lists
// of "sync.json", and the names and texts made from times and verdicts.
#include "devices.hpp"

#include <sync/plan.hpp>
#include <sync/sync_record.hpp>

#include <velmor_test/waits.hpp>

#include <nlohmann/json.hpp>

#include <future>
#include <unistd.h>

namespace sync_test {
namespace {

using namespace quarn::savesync;

class SyncRecord : public Devices {};

// Pads with zeros on the left to 64 characters, the length of a SHA-256 digest in hexadecimal: 10
// becomes 62 zeros and "10". Different numbers give different hashes, so positions in the list can
// be checked.
std::string hash_number(int number) {
    std::string text = std::to_string(number);
    return std::string(64 - text.size(), '0') + text;
}

TEST_F(SyncRecord, TheLabelIsMadeOnceAndMadeAnewWhenTheRecordIsGone) {
    const std::string label = device_label(env('a'));
    ASSERT_EQ(label.size(), std::string("Windows ").size() + 4);
    EXPECT_EQ(label.substr(0, 8), "Windows ");
    // The set has 24 letters and 8 digits; I, O, 0 and 1 are left out because they are easily
    // mistaken for one another.
    for (const char c : label.substr(8))
        EXPECT_NE(std::string("ABCDEFGHJKLMNPQRSTUVWXYZ23456789").find(c), std::string::npos) << label;
    // The second call must read the stored label back and not draw a new one.
    EXPECT_EQ(device_label(env('a')), label);
    const fs::path record = config('a') / "saves" / "sync.json";
    // In turn: an empty file, an empty label, a label that is no string, JSON that is no object,
    // and JSON cut off in the middle.
    for (const std::string damaged : {"", "{\"device\": \"\"}", "{\"device\": 4}", "[1]", "{\"device\": \"ab"}) {
        sync_test::write_file(record, Bytes(damaged.begin(), damaged.end()));
        const std::string made = device_label(env('a'));
        EXPECT_EQ(made.substr(0, 8), "Windows ") << damaged;
        // The new label has to be in the file too, or the next call would make yet another.
        EXPECT_EQ(nlohmann::json::parse(sync_test::read_file(record))["device"], made) << damaged;
    }
    fs::remove(record);
    EXPECT_EQ(device_label(env('a')).size(), label.size());
}

TEST_F(SyncRecord, SeenListsKeepTheNewest64AndMoveRepeatsToTheEnd) {
    // A key the seen lists don't use, there to show that add_seen leaves the rest of the record
    // alone.
    nlohmann::json record = {{"other", 1}};
    std::vector<std::string> hashes;
    // One more than the list holds: of the hashes 0 to 64 the oldest, 0, is dropped, so 1 comes
    // first.
    for (int i = 0; i < 65; ++i)
        hashes.push_back(hash_number(i));
    add_seen(record, "", hashes);
    std::vector<std::string> seen = seen_of(record, "");
    ASSERT_EQ(seen.size(), 64u);
    EXPECT_EQ(seen.front(), hash_number(1));
    // Hash 10 is already listed, so it moves to the end and nothing is pushed out; the size stays
    // 64.
    add_seen(record, "", {hash_number(10)});
    seen = seen_of(record, "");
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(seen.back(), hash_number(10));
    // The empty folder name is stored under the key "." and seen_of translates it in the same way.
    EXPECT_TRUE(record["folders"].contains("."));
    EXPECT_FALSE(record["folders"].contains(""));
    EXPECT_EQ(record["other"], 1);
    store_sync(env('a'), record);
    EXPECT_EQ(load_sync(env('a')), record);
    const Bytes text = sync_test::read_file(config('a') / "saves" / "sync.json");
    // The 13 characters show that the file is indented with tabs.
    EXPECT_EQ(std::string(text.begin(), text.begin() + 13), "{\n\t\"folders\":");
}

TEST_F(SyncRecord, WritesAreWholeOrNotAtAll) {
    const fs::path file = folder_ / "deep" / "file";
    // The folder "deep" doesn't exist yet, so write_file has to create it.
    ASSERT_TRUE(quarn::savesync::write_file(file, {}));
    bool ok = false;
    // An empty file and a failed read both give no bytes; only the flag tells them apart.
    EXPECT_TRUE(quarn::savesync::read_file(file, &ok).empty());
    EXPECT_TRUE(ok);
    quarn::savesync::read_file(folder_ / "missing", &ok);
    EXPECT_FALSE(ok);
    // A rename over a folder fails, however often it is tried: the folder
    // stays and no ".tmp" is left.
    fs::create_directories(folder_ / "taken" / "inside");
    EXPECT_FALSE(quarn::savesync::write_file(folder_ / "taken", {1, 2}));
    EXPECT_TRUE(fs::is_directory(folder_ / "taken"));
    EXPECT_FALSE(fs::exists(folder_ / "taken.tmp"));
    // What stands in the way for a moment does not stop the write: the
    // rename is tried again.
    fs::create_directories(folder_ / "busy" / "inside");
    // write_file doesn't return while it is still retrying, so it runs on a second thread and this
    // one clears the way.
    std::future<bool> written = std::async(std::launch::async, [&] {
        return quarn::savesync::write_file(folder_ / "busy", {4, 5});
    });
    // The temporary file shows that the write is under way; removing the folder any earlier might
    // let the first rename succeed and leave the retry untested.
    ASSERT_TRUE(velmor_test::wait_until([&] { return fs::exists(folder_ / "busy.tmp"); }));
    fs::remove_all(folder_ / "busy");
    EXPECT_TRUE(written.get());
    EXPECT_EQ(sync_test::read_file(folder_ / "busy"), (Bytes{4, 5}));
    EXPECT_FALSE(fs::exists(folder_ / "busy.tmp"));
    // A link left under the temporary name is replaced, never written
    // through.
    sync_test::write_file(folder_ / "elsewhere", {9});
    fs::create_symlink(folder_ / "elsewhere", folder_ / "target.tmp");
    ASSERT_TRUE(quarn::savesync::write_file(folder_ / "target", {1, 2, 3}));
    EXPECT_EQ(sync_test::read_file(folder_ / "target"), (Bytes{1, 2, 3}));
    // Opening "target.tmp" through the link would have overwritten this file with 1, 2, 3.
    EXPECT_EQ(sync_test::read_file(folder_ / "elsewhere"), (Bytes{9}));
}

TEST_F(SyncRecord, NamesAndTexts) {
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 31;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    // Minus one lets mktime work out daylight saving itself. The name is made in local time as
    // well, so the test holds in any time zone.
    local.tm_isdst = -1;
    EXPECT_EQ(bundle_file_name(std::mktime(&local)), "Velmor Saves 2025-01-31 14.05.09.qzsave");
    // The last entry is for 5, a value beyond the five verdicts, which must give "?" and not read
    // past the names.
    const char* names[] = {"same", "new", "newer", "older", "conflict", "?"};
    for (int value = 0; value <= 5; ++value)
        EXPECT_STREQ(verdict_name(static_cast<Verdict>(value)), names[value]);
}

} // namespace
} // namespace sync_test
