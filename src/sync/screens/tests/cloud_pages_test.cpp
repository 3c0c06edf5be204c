// The Cloud Sync pages through the driver against a sync server on
// loopback: turning on, the full code, Sync Now, the slots and a switch,
// turning off with and without deleting the cloud copies.
#include "cloud_fixture.hpp"

#include "cloud_jobs.hpp"
#include "cloud_pages.hpp"
#include "screens_state.hpp"

#include <sync/cloud_codes.hpp>

#include <sync_screens/save_sync_screens.hpp>

namespace screens_test {
namespace {

namespace screens = quarn::sync_screens;
namespace cloud = quarn::savesync::cloud;
namespace fs = std::filesystem;
using sync_test::pak_with;

using CloudPages = CloudScreens;

// Counts the calls of earlier tests too, so only the difference between two readings means
// something.
size_t calls_now() { return cloud_server().calls().size(); }

// Follows one device from its first save through turning on, the full code and a Sync Now with
// nothing left to send. The server knows a slot by the id derived from the code and the slot
// number, so the test can ask for its revision directly.
TEST_F(CloudPages, TurningOnShowsTheCodeAndSyncNowFindsEverythingMatching) {
    game_saves('b', pak_with({}, 3));
    end_run();
    use_device('b');
    turns_on();
    const cloud::State on = state('b');
    ASSERT_TRUE(on.on);
    ASSERT_EQ(on.code.size(), 24u);
    EXPECT_EQ(cloud_server().revision(cloud::derive(on.code, 1).id), 1u) << "the saves went up to slot 1";
    EXPECT_EQ(page(), screens::cloud_on);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Sync Now", "Add a Device", "Cloud Save Slots", "Show Full Code",
                                                  "Turn Off", "Back"}));
    // `rfind` with position 0 matches only at the start, so the rest of the body is left open.
    EXPECT_EQ(screen().body.rfind("Syncing with Slot 1. Last synced: just now.", 0), 0u) << screen().body;

    press("Show Full Code");
    const quarn::firstrun_ui::Screen code_page = screen();
    const std::string grouped = cloud::group_code(on.code);
    EXPECT_EQ(code_page.title, "Your full sync code");
    // The two extra characters are the blank line after the code, which shows that nothing else
    // follows it directly.
    EXPECT_EQ(code_page.body.substr(0, grouped.size() + 2), grouped + "\n\n");
    EXPECT_EQ(code_page.qr_text, grouped);
    EXPECT_EQ(code_page.qr_caption, "The same code");
    press("Done");

    // Drops the messages of turning on, so that the comparison below sees only those of Sync Now.
    statuses.clear();
    press_and_finish("Sync Now");
    EXPECT_EQ(page(), screens::cloud_on);
    EXPECT_EQ(statuses, std::vector<std::string>{"Cloud Sync: everything matches"});
}

TEST_F(CloudPages, TheSlotListNamesEachSlotAndASwitchMovesThisDevice) {
    use_device('b');
    game_saves('b', pak_with({}, 4));
    end_run();
    turns_on();
    press_and_finish("Cloud Save Slots");
    ASSERT_EQ(page(), screens::slot_list);
    const std::vector<std::string> lines = screens::st.slot_lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Slot 1 (this device): ", 0), 0u) << lines[0];
    // With the prefix check above, this shows that slot 1 is listed as holding something, without
    // fixing the words that describe it.
    EXPECT_NE(lines[0], "Slot 1 (this device): empty");
    EXPECT_EQ(lines[1], "Slot 2: empty");
    EXPECT_EQ(lines[2], "Slot 3: empty");
    // The slot in use gets no button, since there is nothing to switch to.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Use Slot 2", "Use Slot 3", "Back"}));

    press("Use Slot 3");
    EXPECT_EQ(page(), screens::switch_confirm);
    EXPECT_EQ(screen().title, "Sync with Slot 3?");
    EXPECT_EQ(labels(), (std::vector<std::string>{"Switch to Slot 3", "Cancel"}));
    press_and_finish("Switch to Slot 3");
    EXPECT_EQ(page(), screens::cloud_on);
    const cloud::State moved = state('b');
    EXPECT_EQ(moved.slot, 3);
    // Revision 1 in slot 3 shows that the switch itself sent the saves up; no Sync Now was
    // pressed.
    EXPECT_EQ(cloud_server().revision(cloud::derive(moved.code, 3).id), 1u) << "the empty slot got these saves";
    EXPECT_EQ(labels()[2], "Cloud Save Slots");
}

TEST_F(CloudPages, TurningOffWithDeletingTellsOfASlotTheServerKept) {
    use_device('b');
    turns_on();
    const cloud::State on = state('b');
    // Derived while the code is still known, because turning off erases it.
    const std::string refused = cloud::derive(on.code, 3).id;
    // The handler owns its copy of the id, as it stays installed until `TearDown` and so outlives
    // this test's locals. Calls that name slot 3 get a 500; for the rest, nullopt leaves the reply
    // to the server.
    cloud_server().intercept([refused](const velmor_test::CloudCall& call) -> std::optional<velmor_test::CloudReply> {
        if (call.path.find(refused) != std::string::npos)
            return velmor_test::CloudReply{500, ""};
        return std::nullopt;
    });
    press("Turn Off");
    EXPECT_EQ(page(), screens::turn_off_choice);
    press_and_finish("Turn Off and Delete");
    EXPECT_EQ(page(), screens::info);
    EXPECT_EQ(screens::st.title, "Cloud Sync is off");
    // The 500 in the text is the status from the handler above.
    EXPECT_EQ(screens::st.body, "The cloud copies couldn't all be deleted now (500). They go by themselves after 90 "
                                "days.\n\nYour saves stay on this device. To sync again, turn it on, or join with a "
                                "number.");
    // A revision of 0 means the server holds no copy. One slot's refusal must not keep the others
    // from being deleted.
    EXPECT_EQ(cloud_server().revision(cloud::derive(on.code, 1).id), 0u) << "slot 1 was deleted";
    // The device is off and its code gone even though a delete failed.
    const cloud::State off = state('b');
    EXPECT_FALSE(off.on);
    EXPECT_TRUE(off.code.empty()) << "the code is erased";
    EXPECT_FALSE(fs::exists(config('b') / cloud::synced_folder_name));
}

TEST_F(CloudPages, TurningOffWithoutDeletingAsksNothingOfTheServer) {
    use_device('b');
    turns_on();
    statuses.clear();
    game_saves('b', pak_with({}, 5));
    end_run();
    press_and_finish("Sync Now");
    const cloud::State on = state('b');
    // Makes sure there is a cloud copy, or the last check of this test would prove nothing.
    ASSERT_EQ(cloud_server().revision(cloud::derive(on.code, 1).id), 1u);
    press("Turn Off");
    // Counted once the choice page is up, so that only the second "Turn Off", the one that acts,
    // is measured.
    const size_t before = calls_now();
    press_and_finish("Turn Off");
    EXPECT_EQ(calls_now(), before);
    EXPECT_EQ(screens::st.body, "Your saves stay on this device. To sync again, turn it on, or join with a number.");
    EXPECT_FALSE(state('b').on);
    EXPECT_EQ(cloud_server().revision(cloud::derive(on.code, 1).id), 1u);
}

// Joining from a device with saves of its own asks which to keep; the
// cloud's, reviewed and used, finish the join and are this device's now.
TEST_F(CloudPages, TheCloudsSavesUsedFromTheReviewFinishTheJoin) {
    // One program plays both devices in turn. Device a puts saves with marker 6 in the cloud, and
    // device b then gets marker 7, so the two differ and the join has to ask.
    use_device('a');
    game_saves('a', pak_with({}, 6));
    end_run();
    turns_on();
    const std::string code = state('a').code;
    // Clears the screens that device a left behind before b takes over.
    screens::reset();
    use_device('b');
    game_saves('b', pak_with({}, 7));
    end_run();
    screens::start_join(code);
    finish_job();
    ASSERT_EQ(page(), screens::question) << screens::st.title << ": " << screens::st.body;
    EXPECT_EQ(screen().title, "This device has saves of its own");
    press("Use the Cloud's");
    ASSERT_EQ(page(), screens::review);
    // Choosing the cloud's saves only opens the review; the join is written when they are used.
    EXPECT_FALSE(state('b').on) << "nothing is joined before the review";
    press_and_finish("Use These Saves");
    const cloud::State joined = state('b');
    EXPECT_TRUE(joined.on);
    EXPECT_EQ(joined.code, code);
    // Compares the whole files, so b must hold exactly a's saves and nothing of its own.
    EXPECT_EQ(sync_test::read_file(pak_file('b')), sync_test::read_file(pak_file('a')));
}

// Back depends on how the page was reached: it closes when Cloud Sync was opened directly, and
// returns to the hub when it was opened from there.
TEST_F(CloudPages, OpenedOnCloudSyncAloneBackCloses) {
    use_device('b');
    quarn::save_sync_open();
    // Both requests are made before one tick, so the driver has to choose between them.
    quarn::save_sync_open_cloud();
    tick();
    ASSERT_EQ(page(), screens::cloud_off) << "the Cloud Sync page wins";
    press_back();
    EXPECT_EQ(page(), screens::none);

    quarn::save_sync_open();
    tick();
    ASSERT_EQ(labels().front(), "Cloud Sync");
    press("Cloud Sync");
    ASSERT_EQ(page(), screens::cloud_off);
    press_back();
    EXPECT_EQ(page(), screens::hub);
}

// Pins both sides of each change of unit. A larger unit takes over at one and a half of itself: 90
// seconds read as 2 minutes, 5400 as 2 hours and 129600 as 2 days, so a count of one never
// appears. A time of 0 means no sync yet, and one ahead of the clock, as when the clock was set
// back, reads as just now.
TEST(CloudPageTexts, LastSyncedReadsInWholeUnits) {
    const int64_t now = 1'800'000'000;
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "not yet"},
        {now - 89, "just now"},
        {now + 500, "just now"},
        {now - 90, "2 minutes ago"},
        {now - 5399, "90 minutes ago"},
        {now - 5400, "2 hours ago"},
        {now - 129599, "36 hours ago"},
        {now - 129600, "2 days ago"},
    };
    for (const auto& [last, text] : cases)
        EXPECT_EQ(screens::synced_when(last, now), text) << last;
}

} // namespace
} // namespace screens_test
