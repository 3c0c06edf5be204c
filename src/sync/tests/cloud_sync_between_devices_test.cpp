// Two app folders as two devices syncing through the Cloud Sync server on
// loopback: turning on, joining with a typed code, pushing and pulling,
// questions when both changed a save, and changes of the setup that don't
// last when their pass fails.
#include "cloud_devices.hpp"

#include <sync/cloud_codes.hpp>
#include <sync/cloud_setup.hpp>
#include <sync/sync_record.hpp>

#include <sys/stat.h>

namespace sync_test {
namespace {

// The code as a person copies it from the other screen: lower case, in
// groups with blanks, and the digit 0 read as the letter O.
std::string as_typed(const std::string& code) {
    std::string typed;
    for (size_t at = 0; at < code.size(); ++at) {
        if (at != 0 && at % 4 == 0)
            typed += ' ';
        const char c = code[at];
        typed += c == '0' ? 'o' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return typed;
}

using CloudSync = CloudDevices;

TEST_F(CloudSync, SavesGoFromOneDeviceToTheOtherAndAnswersSettleAConflict) {
    const State a = a_turns_on();
    EXPECT_TRUE(a.on);
    EXPECT_EQ(a.slot, 1);
    EXPECT_EQ(a.slots[0].rev, 1u);
    EXPECT_EQ(server_.revision(derive(a.code, 1).id), 1u);
    EXPECT_EQ(state('a').code, a.code) << "the code is kept";
    struct stat status {};
    ASSERT_EQ(::stat(code_file('a').c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const Bytes state_file = sync_test::read_file(config('a') / "cloud_sync.json");
    EXPECT_EQ(std::search(state_file.begin(), state_file.end(), a.code.begin(), a.code.end()), state_file.end());

    State b = state('b');
    const Outcome joined = join(env('b'), http_, server(), b, hooks('b'), as_typed(a.code), 0);
    ASSERT_EQ(joined.result, Result::pulled) << joined.message;
    EXPECT_EQ(joined.message, "Saves from " + quarn::savesync::device_label(env('a')) + " are here");
    EXPECT_EQ(b.code, a.code);
    EXPECT_TRUE(b.on);
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));
    EXPECT_EQ(sync('b').result, Result::up_to_date) << "nothing new on either side";

    // Both devices change the save; A syncs first.
    saves('a', 2);
    saves('b', 3);
    EXPECT_EQ(sync('a').result, Result::pushed);
    const Bytes mine_b = sync_test::read_file(pak_file('b'));
    Outcome asked = sync('b');
    ASSERT_EQ(asked.result, Result::ask) << asked.message;
    EXPECT_EQ(asked.questions, std::vector<size_t>{0});
    EXPECT_FALSE(asked.pushing);
    EXPECT_EQ(sync_test::read_file(pak_file('b')), mine_b) << "nothing changes before the answer";

    asked.plan.folders[0].take = true;
    State answered = state('b');
    const Outcome finished = finish_pull(env('b'), http_, server(), answered, hooks('b'), asked);
    EXPECT_EQ(finished.result, Result::pulled) << finished.message;
    EXPECT_EQ(finished.taken, 1);
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));
    EXPECT_EQ(sync('a').result, Result::up_to_date);
    EXPECT_EQ(sync('b').result, Result::up_to_date);
}

TEST_F(CloudSync, ASlotSwitchWhosePassFailsLeavesTheSetupAsItWas) {
    State a = a_turns_on();
    const State before = a;
    const std::map<std::string, Bytes> files = files_below(config('a'));
    ASSERT_TRUE(files.contains("cloud_sync/slot1.qzsave"));
    server_.intercept([](const CloudCall& call) -> std::optional<CloudReply> {
        if (call.path.ends_with("/rev"))
            return CloudReply{500, ""};
        return std::nullopt;
    });
    const Outcome switched = switch_slot(env('a'), http_, server(), a, hooks('a'), 2);
    EXPECT_EQ(switched.result, Result::offline);
    EXPECT_EQ(switched.message, "The sync server answered 500");
    EXPECT_EQ(a.slot, 1);
    EXPECT_EQ(a.slots[0].rev, before.slots[0].rev);
    EXPECT_EQ(a.last_error, before.last_error);
    EXPECT_EQ(files_below(config('a')), files) << "every file byte for byte";
}

TEST_F(CloudSync, ASecretStoreThatRefusesTheCodeLeavesCloudSyncOff) {
    const State a = a_turns_on();
    saves('b', 5);
    // The store's folder is taken by a file, so the code can't be written.
    sync_test::write_file(config('b') / "keyring", {'x'});
    Hooks refusing = hooks('b');
    refusing.secrets = file_secrets(config('b') / "keyring" / "cloud_sync_code");
    const std::map<std::string, Bytes> files = files_below(config('b'));
    State b = state('b');
    const Outcome joined = join(env('b'), http_, server(), b, refusing, a.code, 0);
    EXPECT_EQ(joined.result, Result::failed);
    EXPECT_EQ(joined.message, "This device couldn't keep the code safely, so Cloud Sync stays off.");
    EXPECT_FALSE(b.on);
    EXPECT_EQ(b.code, "");
    EXPECT_EQ(files_below(config('b')), files);
    EXPECT_FALSE(state('b').on);
}

} // namespace
} // namespace sync_test
