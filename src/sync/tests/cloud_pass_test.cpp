// How a Cloud Sync pass and a change of setup end in the cases between the
// plain push and pull: nothing to do, a lost race, saves held back while
// the game holds the pak, a quiet pass that can't ask, and a user who
// cancels.
#include "cloud_devices.hpp"

#include <sync/bundle.hpp>
#include <sync/cloud_codes.hpp>
#include <sync/cloud_setup.hpp>
#include <sync/staging.hpp>
#include <sync/sync_record.hpp>

namespace sync_test {
namespace {

// Checked both as the outcome's message and as the stored last_error, which have to agree word for
// word.
const std::string both_changed = "Both devices changed a save: choose in Settings \u2192 Saves \u2192 Cloud Sync";

// B knows the code but its slot is at revision 0 while the server holds A's saves at revision 1,
// so an ordinary pass of B has something to download.
class CloudPass : public CloudDevices {
protected:
    // A has saves in slot 1; B is on with the same code and nothing synced.
    void SetUp() override {
        CloudDevices::SetUp();
        code_ = a_turns_on().code;
        syncs_code('b', code_);
    }

    // Worked out from A's own environment, because the message B shows has to name the device that
    // sent the saves.
    std::string a_label() const { return quarn::savesync::device_label(env('a')); }

    std::string code_;
};

TEST_F(CloudPass, APassThatIsOffSendsAndWritesNothing) {
    // Without its state file B reads as off. The pass must not write the file anew, which the last
    // check of this test looks for.
    fs::remove(config('b') / "cloud_sync.json");
    const size_t calls = server_.calls().size();
    testing::internal::CaptureStderr();
    const Outcome outcome = sync('b');
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(outcome.result, Result::off);
    EXPECT_EQ(server_.calls().size(), calls);
    EXPECT_FALSE(fs::exists(config('b') / "cloud_sync.json"));
}

TEST_F(CloudPass, TurningOnWithoutSavesIsUpToDate) {
    State c = state('c');
    const Outcome outcome = turn_on(env('c'), http_, server(), c, hooks('c'));
    EXPECT_EQ(outcome.result, Result::up_to_date);
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(c.on);
    EXPECT_EQ(c.slot, 1);
    // A pass with nothing to send still counts as a sync and gets its time.
    EXPECT_NE(c.slots[0].last_sync, 0);
    // state('c') loads from disk, so this shows that the new code was stored and isn't only in
    // memory.
    EXPECT_EQ(state('c').code, c.code);
}

TEST_F(CloudPass, AnUploadThatLostTheRaceBecomesADownload) {
    saves('b', 9);
    bool first = true;
    // Only the first revision request gets the false answer 0. B then takes the slot for empty and
    // uploads with if_match=0, but the server is at revision 1 and refuses. The pass has to go on
    // with a download, and as B's saves differ from A's, that ends in a question.
    server_.intercept([&first](const CloudCall& call) -> std::optional<CloudReply> {
        if (!call.path.ends_with("/rev") || !first)
            return std::nullopt;
        first = false;
        return CloudReply{200, R"({"rev": 0})"};
    });
    const Outcome outcome = sync('b');
    ASSERT_EQ(outcome.result, Result::ask) << outcome.message;
    EXPECT_FALSE(outcome.pushing) << "the questions come from the download";
    EXPECT_EQ(outcome.rev, 1u);
    EXPECT_EQ(outcome.questions, std::vector<size_t>{0});
    const std::vector<CloudCall> calls = server_.calls();
    ASSERT_GE(calls.size(), 3u);
    // The upload is the third call from the end: it was really tried, and the download came after
    // it.
    EXPECT_NE(calls[calls.size() - 3].target.find("?if_match=0"), std::string::npos);
}

TEST_F(CloudPass, AQuietPassHoldsAConflictBack) {
    saves('b', 9);
    const Bytes mine = sync_test::read_file(pak_file('b'));
    // With the same conflict a pass that may ask returns questions; this one may not, so it leaves
    // B's pak alone and keeps the message for later.
    const Outcome outcome = sync('b', false, false);
    EXPECT_EQ(outcome.result, Result::waiting);
    EXPECT_EQ(outcome.message, both_changed);
    EXPECT_EQ(state('b').last_error, both_changed);
    EXPECT_EQ(sync_test::read_file(pak_file('b')), mine);
    // Storing revision 1 here would make the next pass believe that A's saves are already in, and
    // the conflict would never come up again.
    EXPECT_EQ(state('b').slots[0].rev, 0u) << "the next pass downloads again";
}

TEST_F(CloudPass, SavesWaitWhileTheGameHoldsThePak) {
    // While the pak is held, new saves can't go in. The outcome counts the one folder put off, and
    // the revision stays 0 so that they are fetched again.
    game_opens_pak('b');
    Outcome outcome = sync('b');
    EXPECT_EQ(outcome.result, Result::waiting);
    EXPECT_EQ(outcome.message, "Newer saves from " + a_label() + " come in at the next start");
    EXPECT_EQ(outcome.later, 1);
    EXPECT_EQ(state('b').slots[0].rev, 0u);

    // An import staged while the pak is held waits for it, without asking
    // the server.
    quarn::savesync::Plan plan = quarn::savesync::read_bundle(env('b'), quarn::savesync::make_bundle(env('a')).bytes);
    // The plan is staged by hand, so the choice that a pass or the user would make has to be set
    // first.
    plan.folders.at(0).take = true;
    std::string error;
    ASSERT_TRUE(quarn::savesync::stage(env('b'), plan, false, error)) << error;
    // The count is taken after staging, so the equal count below shows that the waiting import
    // alone ends the pass, before a request goes out.
    const size_t calls = server_.calls().size();
    outcome = sync('b');
    EXPECT_EQ(outcome.result, Result::waiting);
    EXPECT_EQ(outcome.message, "Saves from the cloud go in when Velmor starts again");
    EXPECT_EQ(server_.calls().size(), calls);

    // Once the run has ended, the pak is free and the next pass can put the staged saves in;
    // afterwards B's pak equals A's byte for byte.
    end_run();
    outcome = sync('b');
    EXPECT_NE(outcome.result, Result::waiting) << outcome.message;
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));
}

TEST_F(CloudPass, ACodeWithSavesOnlyInSlotThreeIsJoinedThere) {
    State a = state('a');
    ASSERT_EQ(switch_slot(env('a'), http_, server(), a, hooks('a'), 3).result, Result::pushed);
    // Each slot has its own names on the server, derived from code and slot. With slot 1 removed,
    // slot 3 is the only one that still holds saves.
    ASSERT_EQ(remove(http_, server(), derive(code_, 1)), 200);
    State c = state('c');
    testing::internal::CaptureStderr();
    // Slot 0 names no slot, so join has to look for one with saves and must not settle on the
    // empty slot 1.
    const Outcome joined = join(env('c'), http_, server(), c, hooks('c'), code_, 0);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(joined.result, Result::pulled) << joined.message;
    EXPECT_EQ(c.slot, 3);
    EXPECT_NE(logged.find("[cloud] joined, slot 3\n"), std::string::npos) << logged;

    testing::internal::CaptureStderr();
    // Slot 4 is out of range and counts as 1, as the log line and c.slot both show.
    const Outcome back = switch_slot(env('c'), http_, server(), c, hooks('c'), 4);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[cloud] switching from slot 3 to slot 1\n"),
              std::string::npos);
    EXPECT_EQ(back.result, Result::pushed) << "slot 1 is empty, so C's saves go up there";
    EXPECT_EQ(c.slot, 1);
}

TEST_F(CloudPass, ACancelledJoinLeavesNothingBehind) {
    // Comparing names and contents of all files below the folder also finds leftovers the test
    // doesn't know by name.
    const std::map<std::string, Bytes> files = files_below(config('c'));
    Hooks cancelling = hooks('c');
    // A commit hook that returns false stands for the user cancelling at the last moment before
    // changes are kept.
    cancelling.commit = [] { return false; };
    State c = state('c');
    testing::internal::CaptureStderr();
    const Outcome joined = join(env('c'), http_, server(), c, cancelling, code_, 0);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(joined.result, Result::cancelled);
    EXPECT_FALSE(c.on);
    EXPECT_EQ(files_below(config('c')), files);
    EXPECT_NE(logged.find("[cloud] slot 1: cancelled before anything changed\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("[cloud] not kept (cancelled): this device's Cloud Sync is as it was\n"), std::string::npos);

    // Cancelled after a pass that changed nothing and never asked: the new
    // code is dropped all the same.
    const Outcome on = turn_on(env('c'), http_, server(), c, cancelling);
    EXPECT_EQ(on.result, Result::cancelled);
    EXPECT_FALSE(fs::exists(code_file('c')));
    EXPECT_FALSE(fs::exists(config('c') / "cloud_sync.json"));
}

TEST_F(CloudPass, AJoinThatAsksChangesNothingUntilTheAnswers) {
    saves('c', 7);
    const std::map<std::string, Bytes> files = files_below(config('c'));
    State c = state('c');
    Outcome asked = join(env('c'), http_, server(), c, hooks('c'), code_, 0);
    ASSERT_EQ(asked.result, Result::ask) << asked.message;
    // Since nothing is stored yet, the outcome itself has to carry the code and slot that
    // finish_pull will need.
    EXPECT_EQ(asked.pending.code, code_);
    EXPECT_EQ(asked.pending.slot, 1);
    EXPECT_FALSE(asked.pending.switching);
    EXPECT_FALSE(c.on);
    EXPECT_EQ(files_below(config('c')), files) << "no code, no state and no synced copy stay behind";

    // The answer is given in the plan, and the same outcome goes back to finish_pull; only then
    // are code, state and saves written.
    asked.plan.folders.at(0).take = true;
    const Outcome finished = finish_pull(env('c'), http_, server(), c, hooks('c'), asked);
    EXPECT_EQ(finished.result, Result::pulled) << finished.message;
    EXPECT_TRUE(c.on);
    EXPECT_EQ(c.code, code_);
    EXPECT_EQ(state('c').code, code_);
    EXPECT_EQ(sync_test::read_file(pak_file('c')), sync_test::read_file(pak_file('a')));
}

TEST_F(CloudPass, AJoinWhosePassFailsWithSavesTakenKeepsTheNewCode) {
    Hooks failing = hooks('c');
    // The failure comes when the saves are applied, after they were staged, which is why taken is
    // already 1.
    failing.apply_now = [](const fs::path&, bool&, std::string& error) {
        error = "The disk is full.";
        return false;
    };
    State c = state('c');
    const Outcome joined = join(env('c'), http_, server(), c, failing, code_, 0);
    EXPECT_EQ(joined.result, Result::failed);
    EXPECT_EQ(joined.message, "The disk is full.");
    EXPECT_EQ(joined.taken, 1);
    EXPECT_TRUE(c.on) << "the staged saves belong to the new code";
    // Read from disk: if the code were dropped here, the staged saves would go in later on a
    // device that no longer knows where they came from.
    EXPECT_EQ(state('c').code, code_);
    EXPECT_EQ(state('c').last_error, "The disk is full.");

    // Without anything taken, a failed pass drops the code it stored.
    server_.intercept([](const CloudCall& call) -> std::optional<CloudReply> {
        if (call.method == "GET" && !call.path.ends_with("/rev"))
            return CloudReply{500, ""};
        return std::nullopt;
    });
    State d = state('d');
    const Outcome offline = join(env('d'), http_, server(), d, hooks('d'), code_, 0);
    EXPECT_EQ(offline.message, "The sync server didn't send the saves (500)");
    EXPECT_FALSE(fs::exists(code_file('d')));
    EXPECT_FALSE(fs::exists(config('d') / "cloud_sync.json"));
}

} // namespace
} // namespace sync_test
