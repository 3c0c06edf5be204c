// The quiet Cloud Sync schedule on a clock the test moves: a push twenty
// seconds after the game's last new save, looks at the cloud at their
// interval and only while no Saves page is up, Sync Now from the settings,
// and what a quiet pass that ends in questions or waiting tells the user.
#include "cloud_fixture.hpp"

#include "job_results.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"

#include <sync/cloud_codes.hpp>

#include <sync_screens/save_sync_screens.hpp>

namespace screens_test {
namespace {

namespace screens = quarn::sync_screens;
namespace cloud = quarn::savesync::cloud;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;
using sync_test::pak_with;

// Only moves forward, across tests too: the schedule lives as long as the
// program.
Clock::time_point fake_now = Clock::now() + std::chrono::hours(1000);
Clock::time_point fake_clock() { return fake_now; }

class CloudSchedule : public CloudScreens {
protected:
    void SetUp() override {
        CloudScreens::SetUp();
        fake_now += std::chrono::hours(10);
        screens::schedule_clock = fake_clock;
    }
    void TearDown() override {
        CloudScreens::TearDown();
        screens::schedule_clock = [] { return Clock::now(); };
    }

    // Turns on and closes the screens; the first quiet look is taken.
    uint64_t on_and_closed() {
        turns_on();
        press_back();
        EXPECT_EQ(page(), screens::none);
        // The on flag is read again once five seconds have passed.
        fake_now += seconds(6);
        tick();
        finish_job();
        // The pak code started a new run after the last test, which the
        // schedule takes for a save: its push goes by first.
        later(seconds(21));
        finish_job();
        return revision();
    }
    uint64_t revision() {
        const cloud::State now = state('b');
        return cloud_server().revision(cloud::derive(now.code, now.slot).id);
    }
    size_t revision_asks() {
        size_t asks = 0;
        for (const velmor_test::CloudCall& call : cloud_server().calls())
            asks += call.path.ends_with("/rev") ? 1 : 0;
        return asks;
    }
    void later(seconds time) {
        fake_now += time;
        tick();
    }
};

TEST_F(CloudSchedule, ThreeSavesMakeOnePushTwentySecondsAfterTheLast) {
    use_device('b');
    const uint64_t first = on_and_closed();
    // Three saves five seconds apart in one run, each a new burst of
    // writes for the pak code.
    game_saves('b', pak_with({}, 1));
    later(seconds(5));
    for (uint8_t marker = 2; marker <= 3; ++marker) {
        run_clock += seconds(5);
        game_writes('b', pak_with({}, marker));
        later(seconds(5));
    }
    later(seconds(19));
    EXPECT_FALSE(screens::job_running.load()) << "19 seconds after the last new save";
    later(seconds(1));
    EXPECT_FALSE(screens::job_running.load()) << "the game is still writing";
    run_clock += seconds(5);
    later(seconds(0));
    EXPECT_TRUE(screens::job_running.load() || screens::job_done) << "the push started";
    finish_job();
    EXPECT_EQ(revision(), first + 1);
    later(seconds(60));
    EXPECT_FALSE(screens::job_running.load()) << "one push only";
    EXPECT_EQ(page(), screens::none) << "quiet";
}

TEST_F(CloudSchedule, LooksComeAtTheirIntervalOnlyWithNoSavesPageUp) {
    use_device('b');
    on_and_closed();
    quarn::save_sync_open();
    later(seconds(600));
    EXPECT_FALSE(screens::job_running.load()) << "no look while the hub is up";
    const size_t asks = revision_asks();
    press("Cancel");
    later(seconds(0));
    finish_job();
    EXPECT_EQ(revision_asks(), asks + 1) << "the look that was due";
    EXPECT_EQ(page(), screens::none) << "quiet";
    later(seconds(179));
    EXPECT_FALSE(screens::job_running.load());
    later(seconds(1));
    finish_job();
    EXPECT_EQ(revision_asks(), asks + 2) << "three minutes later, before a game";
}

TEST_F(CloudSchedule, SyncNowFromTheSettingsSyncsOrSaysCloudSyncIsOff) {
    use_device('b');
    quarn::save_sync_now();
    later(seconds(6));
    EXPECT_EQ(statuses, std::vector<std::string>{"Cloud Sync is off: Saves → Open to turn it on"});
    on_and_closed();
    statuses.clear();
    const size_t asks = revision_asks();
    quarn::save_sync_now();
    later(seconds(1));
    finish_job();
    EXPECT_EQ(statuses.front(), "Syncing…");
    EXPECT_EQ(revision_asks(), asks + 1);
}

void finished(const std::string& kind, const cloud::Outcome& outcome) {
    screens::JobResult result;
    result.kind = kind;
    result.outcome = outcome;
    screens::job_finished(std::move(result));
}

cloud::Outcome asking(cloud::Result result, uint64_t rev = 0) {
    cloud::Outcome outcome;
    outcome.result = result;
    outcome.rev = rev;
    quarn::savesync::FolderPlan folder;
    folder.label = "Controller Pak";
    folder.verdict = quarn::savesync::Verdict::conflict;
    folder.mine = "mine";
    folder.theirs = "theirs";
    outcome.plan.ok = true;
    outcome.plan.folders.push_back(folder);
    outcome.questions = {0};
    return outcome;
}

TEST_F(CloudSchedule, QuietQuestionsWaitForSyncNowAndWaitingIsToldOncePerRevision) {
    use_device('b');
    turns_on();
    screens::reset();
    finished("sync-quiet", asking(cloud::Result::ask));
    EXPECT_EQ(page(), screens::none);
    EXPECT_EQ(statuses.back(), "Cloud Sync: a save needs your choice. Settings → Saves → Cloud Sync");
    quarn::save_sync_open_cloud();
    tick();
    EXPECT_EQ(labels().front(), "Choose Which Saves to Keep");
    press("Choose Which Saves to Keep");
    ASSERT_EQ(page(), screens::question);
    EXPECT_EQ(screen().title, "Both devices changed these saves");
    EXPECT_EQ(labels(), (std::vector<std::string>{"Keep This Device's", "Use the Cloud's", "Cancel"}));
    press("Cancel");
    EXPECT_TRUE(screens::ask_waiting) << "walking away keeps the questions";

    statuses.clear();
    cloud::Outcome waiting = asking(cloud::Result::waiting, 7);
    waiting.message = "Saves wait for the next start";
    finished("sync-quiet-look", waiting);
    finished("sync-quiet-look", waiting);
    waiting.rev = 8;
    finished("sync-quiet", waiting);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Cloud Sync: Saves wait for the next start",
                                                  "Cloud Sync: Saves wait for the next start"}));
}

TEST_F(CloudSchedule, QuestionsOfASlotSwitchNameBothSlots) {
    use_device('b');
    turns_on();
    cloud::Outcome outcome = asking(cloud::Result::ask);
    outcome.pending.slot = 3;
    outcome.pending.switching = true;
    outcome.plan.folders[0].verdict = quarn::savesync::Verdict::older;
    screens::st.page = screens::working;
    finished("switch", outcome);
    ASSERT_EQ(page(), screens::question);
    const quarn::firstrun_ui::Screen asked = screen();
    EXPECT_EQ(asked.title, "Slot 3 holds other saves");
    EXPECT_EQ(labels(), (std::vector<std::string>{"Keep This Device's", "Use Slot 3's", "Cancel"}));
    EXPECT_NE(asked.body.find("\nSlot 3 (another device): theirs\n\nThis device's carry on from Slot 3's: keeping "
                              "them puts them in Slot 3 in place of what it holds. Cancel stays on Slot 1. "
                              "Whichever you don't keep"),
              std::string::npos)
        << asked.body;
    press("Cancel");
    EXPECT_EQ(statuses.back(), "Still syncing with Slot 1. Nothing changed.");
    EXPECT_FALSE(screens::ask_waiting);
}

} // namespace
} // namespace screens_test
