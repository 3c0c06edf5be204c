// What a device keeps of Cloud Sync between passes: the state file read
// key by key, the code's own owner-only file, the synced copies, and the
// decisions taken from them.
#include <sync/cloud_state.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace quarn::savesync::cloud;
using quarn::savesync::Bytes;
using quarn::savesync::FolderPlan;
using quarn::savesync::Plan;
using quarn::savesync::Verdict;

// The normalized form. The migration test starts from another spelling of it and must end with
// exactly this text.
const std::string code = "7K3M9Q2RTV8W4XZ5HJ6N0PBD";

class CloudState : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("velmor-cloud-state-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and old files in it
        // would change what load_state reads.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The stream is a temporary, so it is closed and its text written out by the end of the
    // statement, before a test loads the file.
    void write_state(const std::string& text) const { std::ofstream(folder_ / "cloud_sync.json") << text; }
    std::string state_text() const {
        const Bytes bytes = quarn::savesync::read_file(folder_ / "cloud_sync.json");
        return std::string(bytes.begin(), bytes.end());
    }

    fs::path folder_;
};

TEST_F(CloudState, TheFileIsReadKeyByKey) {
    struct Case {
        const char* text;
        bool on;
        int slot;
        uint64_t rev1;
        int64_t sync1;
        std::string device3;
        std::string error;
    };
    // A bad value falls back to its default without spoiling the other keys. Slot 7 reads as 1,
    // and so does 4294967298, which would be 2 if it were cut to 32 bits. Values outside an array
    // go to slot 1 even when slot 3 is chosen, and are ignored once "slots" exists, even empty. An
    // entry that is no object, such as 7, still takes its place, so "iPad" lands in slot 3. A
    // negative rev becomes 0, while a negative last_sync is kept. Text that doesn't parse gives
    // all defaults, whatever its first keys said.
    for (const Case& c : {
             Case{R"({"on": true, "slot": 7})", true, 1, 0, 0, "", ""},
             Case{R"({"on": true, "slot": 3, "rev": 4, "fp": "f", "last_sync": 9, "last_device": "Mac"})", true, 3, 4,
                  9, "", ""},
             Case{R"({"slots": [{"rev": 2}, {"rev": 3}], "rev": 8})", false, 1, 2, 0, "", ""},
             Case{R"({"slots": [], "rev": 8})", false, 1, 0, 0, "", ""},
             Case{R"({"slots": [{"rev": -3, "last_sync": -5}, 7, {"last_device": "iPad"}, {"rev": 1}]})", false, 1, 0,
                  -5, "iPad", ""},
             Case{R"({"slots": [{"rev": 2.5, "last_sync": "9"}]})", false, 1, 0, 0, "", ""},
             Case{R"({"on": "yes", "slot": "2", "last_error": 5, "slots": [{"fp": 1, "last_device": []}]})", false, 1,
                  0, 0, "", ""},
             Case{R"({"slot": 4294967298, "last_error": "The sync server can't be reached"})", false, 1, 0, 0, "",
                  "The sync server can't be reached"},
             Case{R"([1, 2])", false, 1, 0, 0, "", ""},
             Case{R"({"on": true,)", false, 1, 0, 0, "", ""},
         }) {
        write_state(c.text);
        // No secret store is passed, so "on" is reported as the file has it; with a store and no
        // code it would read as off.
        const State state = load_state(folder_, nullptr);
        EXPECT_EQ(state.on, c.on) << c.text;
        EXPECT_EQ(state.slot, c.slot) << c.text;
        EXPECT_EQ(state.slots[0].rev, c.rev1) << c.text;
        EXPECT_EQ(state.slots[0].last_sync, c.sync1) << c.text;
        EXPECT_EQ(state.slots[2].last_device, c.device3) << c.text;
        EXPECT_EQ(state.last_error, c.error) << c.text;
        EXPECT_EQ(state.code, "") << c.text;
    }
}

TEST_F(CloudState, TheFileIsWrittenSortedWithTabsAndWithoutTheCode) {
    State state;
    state.on = true;
    // Set on purpose: the exact text below has no place for the code, so storing it in this file
    // would fail the test.
    state.code = code;
    state.slot = 2;
    // The bytes C3 A9 are valid UTF-8 and stay; the lone FF is not and is written as EF BF BD, the
    // replacement character. A device name with broken bytes therefore can't stop the state from
    // being saved.
    state.slots[1] = {12, "ab", -5, "Mac \xC3\xA9\xFF"};
    state.last_error = "late";
    ASSERT_TRUE(store_state(folder_, state));
    const std::string empty_slot = "\t\t{\n\t\t\t\"fp\": \"\",\n\t\t\t\"last_device\": \"\",\n\t\t\t\"last_sync\": 0,\n"
                                   "\t\t\t\"rev\": 0\n\t\t}";
    EXPECT_EQ(state_text(),
              "{\n\t\"last_error\": \"late\",\n\t\"on\": true,\n\t\"slot\": 2,\n\t\"slots\": [\n" + empty_slot +
                  ",\n\t\t{\n\t\t\t\"fp\": \"ab\",\n\t\t\t\"last_device\": \"Mac \xC3\xA9\xEF\xBF\xBD\",\n"
                  "\t\t\t\"last_sync\": -5,\n\t\t\t\"rev\": 12\n\t\t},\n" +
                  empty_slot + "\n\t]\n}");
    const State read = load_state(folder_, nullptr);
    EXPECT_EQ(read.slots[1].rev, 12u);
    EXPECT_EQ(read.slots[1].last_device, "Mac \xC3\xA9\xEF\xBF\xBD");
}

TEST_F(CloudState, ACodeInTheFileMovesToTheSecretStore) {
    // The spelling here has dashes, lower-case letters and an "o" where the code has a zero. All
    // three are normalized before the code reaches the store, and the flat "rev" moves along into
    // the array.
    write_state(R"({"on": true, "code": "7k3m-9q2r-tv8w-4xz5-hj6n-opbd", "rev": 3})");
    std::string stored;
    Secrets secrets;
    // The comma expression stores the value and then returns true, which tells load_state that the
    // code is kept and may leave the file.
    secrets.put = [&stored](const std::string& value) { return stored = value, true; };
    secrets.where = "the test's keyring";
    testing::internal::CaptureStderr();
    const State state = load_state(folder_, &secrets);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored, code);
    EXPECT_EQ(state.code, code);
    EXPECT_TRUE(state.on);
    EXPECT_EQ(logged, "[cloud] the sync code moved to the test's keyring\n");
    EXPECT_EQ(state_text().find("code"), std::string::npos);
    // A second load reads the rewritten file, so this checks what was saved and not what the first
    // load held in memory.
    EXPECT_EQ(load_state(folder_, nullptr).slots[0].rev, 3u) << "the slot stays, now in the array";
    EXPECT_NE(state_text().find("\"slots\""), std::string::npos);

    // With a store but no code anywhere, Cloud Sync reads as off.
    const Secrets empty;
    EXPECT_FALSE(load_state(folder_, &empty).on);
}

TEST_F(CloudState, TheCodeFileIsOnlyTheUsersOnEveryWrite) {
    // The "keys" folder doesn't exist yet, so the first put has to create it as well.
    const fs::path file = folder_ / "keys" / "cloud_sync_code";
    const Secrets secrets = file_secrets(file);
    // With the mask at 0, a file created with default rights would be open to others, so 0600 can
    // only come from file_secrets itself. The mask belongs to the whole process and is put back
    // before the assertion, which may leave the test early.
    const mode_t mask = ::umask(0);
    const bool put = secrets.put(code);
    ::umask(mask);
    ASSERT_TRUE(put);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::string read;
    EXPECT_TRUE(secrets.get(read));
    EXPECT_EQ(read, code);

    // A write that can't finish leaves the old code in place.
    fs::create_directories(file.string() + ".tmp/blocked");
    EXPECT_FALSE(secrets.put("ANOTHERCODE"));
    EXPECT_TRUE(secrets.get(read));
    EXPECT_EQ(read, code);
    fs::remove_all(file.string() + ".tmp");

    secrets.erase();
    EXPECT_FALSE(secrets.get(read));
    // Erasing a code that is already gone must pass quietly.
    secrets.erase();
}

TEST_F(CloudState, ASyncedCopyIsFoundOnlyAtItsExactRevision) {
    const Bytes bundle{'P', 'K', 3, 4};
    keep_synced_copy(folder_, 2, 12, bundle);
    EXPECT_EQ(synced_copy(folder_, 2, 12), bundle);
    // A copy from another revision would be a wrong base for comparing, so no copy is returned,
    // not even the nearest one.
    EXPECT_TRUE(synced_copy(folder_, 2, 11).empty());
    EXPECT_TRUE(synced_copy(folder_, 1, 12).empty());
    EXPECT_TRUE(fs::exists(folder_ / "cloud_sync" / "slot2.qzsave"));
    // The revision file has to match to the byte: "12" with a newline after it no longer counts as
    // 12, and the copy is treated as missing.
    std::ofstream(folder_ / "cloud_sync" / "slot2.rev") << "12\n";
    EXPECT_TRUE(synced_copy(folder_, 2, 12).empty());
    keep_synced_copy(folder_, 5, 1, bundle);
    EXPECT_EQ(synced_copy(folder_, 1, 1), bundle) << "slot 5 counts as 1";
}

TEST(CloudSteps, TheNextStepOfAPass) {
    struct Case {
        uint64_t server;
        uint64_t mine;
        const char* kept_fp;
        const char* fp;
        Step step;
    };
    // A server revision above the device's means pull, whatever changed here. At equal revisions a
    // changed fingerprint means push. A server at 0 while the device knows 3 has lost the saves,
    // so even unchanged ones go up again. An empty fingerprint stands for no saves and never leads
    // to a push.
    for (const Case& c :
         {Case{3, 3, "x", "x", Step::none}, Case{3, 3, "x", "y", Step::push}, Case{3, 3, "x", "", Step::none},
          Case{4, 3, "x", "x", Step::pull}, Case{4, 0, "", "y", Step::pull}, Case{0, 3, "x", "x", Step::push},
          Case{0, 3, "x", "", Step::none}, Case{0, 0, "x", "x", Step::none}, Case{0, 0, "x", "y", Step::push}}) {
        SlotState slot;
        slot.rev = c.mine;
        slot.fp = c.kept_fp;
        EXPECT_EQ(next_step(c.server, slot, c.fp), c.step) << c.server << " " << c.mine << " " << c.fp;
    }
}

TEST(CloudSteps, APulledPlanIsSplitByVerdict) {
    Plan plan;
    // The positions matter, as split_pull and push_guard answer with indexes: 0 is same, 1 and 5
    // are fresh, 2 newer, 3 older, 4 conflict, and 6 a value outside the enum.
    for (Verdict verdict : {Verdict::same, Verdict::fresh, Verdict::newer, Verdict::older, Verdict::conflict,
                            Verdict::fresh, static_cast<Verdict>(9)}) {
        FolderPlan folder;
        folder.folder = "folder" + std::to_string(plan.folders.size());
        folder.verdict = verdict;
        plan.folders.push_back(folder);
    }
    const FolderOpen fifth_open = [](const std::string& folder) { return folder == "folder5"; };
    struct Case {
        bool can_ask;
        bool confirm_all;
        std::vector<size_t> take, keep, ask, wait;
    };
    // Folder 5 is open, so it waits in each case. Plainly, 1 and 2 are taken, 3 is kept and the
    // conflict 4 is asked about, or waits if asking isn't possible. With confirm_all only the
    // fresh folder 1 is taken unasked; 2, 3 and 4 are asked about or wait. Same and unknown
    // verdicts, 0 and 6, appear in no list.
    for (const Case& c : {Case{false, false, {1, 2}, {3}, {}, {4, 5}}, Case{true, false, {1, 2}, {3}, {4}, {5}},
                          Case{true, true, {1}, {}, {2, 3, 4}, {5}}, Case{false, true, {1}, {}, {}, {2, 3, 4, 5}}}) {
        const Split split = split_pull(plan, fifth_open, c.can_ask, c.confirm_all);
        EXPECT_EQ(split.take, c.take) << c.can_ask << c.confirm_all;
        EXPECT_EQ(split.keep, c.keep) << c.can_ask << c.confirm_all;
        EXPECT_EQ(split.ask, c.ask) << c.can_ask << c.confirm_all;
        EXPECT_EQ(split.wait, c.wait) << c.can_ask << c.confirm_all;
    }
    // Without a function to ask, no folder counts as open, so 5 is taken like the other fresh one.
    EXPECT_EQ(split_pull(plan, nullptr, false, false).take, (std::vector<size_t>{1, 2, 5}));
    // Folders where the other side has something this device lacks are listed; the older one, 3,
    // joins them only when the second argument is true.
    EXPECT_EQ(push_guard(plan, false), (std::vector<size_t>{1, 2, 4, 5}));
    EXPECT_EQ(push_guard(plan, true), (std::vector<size_t>{1, 2, 3, 4, 5}));
}

TEST(CloudSteps, ResultNames) {
    const std::vector<std::string> names{"off", "offline", "up to date", "pushed", "pulled",
                                         "ask", "waiting", "busy",       "failed", "cancelled"};
    // Walking the values from 0 to 9 also pins the order of the enum, so a result inserted in the
    // middle shows up here.
    for (int value = 0; value < 10; ++value)
        EXPECT_EQ(result_name(static_cast<Result>(value)), names[static_cast<size_t>(value)]);
    // Values just past either end must give "?" and not read outside the names.
    EXPECT_STREQ(result_name(static_cast<Result>(10)), "?");
    EXPECT_STREQ(result_name(static_cast<Result>(-1)), "?");
}

} // namespace
