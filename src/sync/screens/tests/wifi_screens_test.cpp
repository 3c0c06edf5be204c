// Sync over Wi-Fi through the Saves screens: one device sends from its
// pages and shows its code, the other gets the saves by that code and
// imports them through the review; the sending page's note follows the
// sender, and a failed get offers to type the address.
#include "screens_fixture.hpp"

#include "job_results.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"
#include "wifi_jobs.hpp"
#include "wifi_pages.hpp"

#include <sync/wifi_code.hpp>
#include <sync/wifi_send.hpp>

#include <sync_screens/save_sync_screens.hpp>

#include <velmor_test/waits.hpp>

namespace screens_test {
namespace {

namespace screens = quarn::sync_screens;
namespace wifi = quarn::savesync::wifi;
using sync_test::pak_with;
using sync_test::read_file;

class WifiScreens : public Screens {
protected:
    // The sender is stopped and the last job's result collected before the base class clears the
    // shared state. A failed assertion in finish_job leaves just that method, so the base TearDown
    // still runs.
    void TearDown() override {
        wifi::stop_sending();
        finish_job();
        Screens::TearDown();
    }
    // A job's result changes the page on a tick, not when the job ends, so waiting alone would
    // leave the old page up.
    void finish_job() {
        ASSERT_TRUE(velmor_test::wait_until([] { return !screens::job_running.load(); }));
        tick();
    }
};

// Both devices live in one process: the sender keeps running in the background while the page
// state is reset and the config path moved to the other folder. The two paks are made with 9 and
// 2, so finding the 9 in b's folder at the end proves that the import replaced b's own.
TEST_F(WifiScreens, ADeviceSendsItsSavesAndTheOtherImportsThemByCode) {
    game_saves('a', pak_with({}, 9));
    end_run();
    use_device('a');
    quarn::save_sync_open();
    tick();
    press("Sync over Wi-Fi");
    ASSERT_EQ(page(), screens::wifi_menu);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Send My Saves", "Get Saves", "Cancel"}));
    press("Send My Saves");
    EXPECT_EQ(page(), screens::wifi_working);
    finish_job();
    ASSERT_EQ(page(), screens::wifi_sending) << (statuses.empty() ? screens::st.body : statuses.back());
    // The sending page keeps the bare code in its note, while the screen shows it grouped. It is
    // copied here because the reset below drops the page state.
    const std::string code = screens::st.note;
    const quarn::firstrun_ui::Screen sending = screen();
    EXPECT_EQ(sending.title, "Send my saves");
    EXPECT_NE(sending.body.find("\n\n" + wifi::group_code(code) + "\n\nIf it asks for this device's address: "),
              std::string::npos)
        << sending.body;
    EXPECT_EQ(sending.note, "Open for 10 more minutes.");
    EXPECT_EQ(labels(), std::vector<std::string>{"Stop"});

    // The other device, with saves of its own that the sent ones replace.
    screens::reset();
    game_saves('b', pak_with({}, 2));
    end_run();
    use_device('b');
    screens::st.page = screens::wifi_menu;
    // The code goes in grouped, as a player would read it off the other screen.
    screens::start_wifi_get(wifi::group_code(code), "");
    finish_job();
    // Device b has saves of its own, so a question may come before the review; either page is a
    // good result of the get.
    ASSERT_TRUE(page() == screens::question || page() == screens::review) << screens::st.body;
    if (page() == screens::question)
        press("Use Theirs");
    ASSERT_EQ(page(), screens::review);
    press("Use These Saves");
    EXPECT_EQ(read_file(pak_file('b')), pak_with({}, 9));
    // The sender learns of the finished transfer in its own time, hence a wait and not a plain
    // comparison.
    EXPECT_TRUE(velmor_test::wait_until([] { return wifi::send_state() == wifi::sent; }));

    use_device('a');
    // Puts the sender's page back by hand with the code saved earlier; its note now comes from the
    // state the sender has reached.
    screens::st.page = screens::wifi_sending;
    screens::st.note = code;
    EXPECT_EQ(screen().note, "Sent. The other device has your saves; you can stop now.");
    press("Done");
    EXPECT_EQ(page(), screens::wifi_menu);
    EXPECT_EQ(wifi::send_state(), wifi::off);
}

// Time left is rounded up to whole minutes: 61 seconds read as 2 and 60 as 1. Once the sender is
// no longer open the seconds play no part, as the sent case with 300 left shows.
TEST_F(WifiScreens, TheSendingNoteFollowsTheSender) {
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {wifi::open, 61, "Open for 2 more minutes."},
        {wifi::open, 60, "Open for 1 more minute."},
        {wifi::open, 0, "Open for 0 more minute."},
        {wifi::sent, 300, "Sent. The other device has your saves; you can stop now."},
        {wifi::wrong_codes, 0, "Stopped: too many wrong codes were tried."},
        {wifi::time_up, 0, "Stopped after ten minutes. Send again if you need to."},
    };
    for (const auto& [state, seconds, note] : cases)
        EXPECT_EQ(screens::sending_note(state, seconds), note) << state << " " << seconds;
}

// The get's result comes from the job that runs, not one an earlier test
// cancelled.
TEST_F(WifiScreens, AFailedGetOffersToTypeTheAddress) {
    use_device('b');
    // The same failure is delivered twice, and just the flag differs: it adds the second paragraph
    // and the button for typing the address.
    for (const bool ask_address : {false, true}) {
        screens::job_cancel.store(screens::cancellable);
        screens::st.page = screens::wifi_working;
        screens::JobResult result;
        result.kind = "wifi-get";
        result.outcome.result = quarn::savesync::cloud::Result::failed;
        result.text = "The other device didn't answer.";
        result.flag = ask_address;
        // Handing the result over directly needs no job thread and no tick, so the page can be
        // checked at once.
        screens::job_finished(std::move(result));
        ASSERT_EQ(page(), screens::try_again);
        EXPECT_EQ(screen().title, "Couldn't get the saves");
        EXPECT_EQ(screen().body, ask_address ? "The other device didn't answer.\n\nOr type the address the other "
                                               "device shows under its code."
                                             : "The other device didn't answer.");
        const std::vector<std::string> buttons =
            ask_address ? std::vector<std::string>{"Try Again", "Type Its Address", "Cancel"}
                        : std::vector<std::string>{"Try Again", "Cancel"};
        EXPECT_EQ(labels(), buttons);
    }
}

// A job that still runs can be cancelled, whatever an earlier test's job
// left behind.
TEST_F(WifiScreens, CancelWhileWorkingGoesBackToSyncOverWifi) {
    use_device('b');
    screens::job_cancel.store(screens::cancellable);
    screens::st.page = screens::wifi_working;
    // Cancel leads to the page stored here, so it must be set along with the working page.
    screens::st.back = screens::wifi_menu;
    screens::st.note = "Getting the saves…";
    press("Cancel");
    EXPECT_EQ(page(), screens::wifi_menu);
    EXPECT_EQ(screens::st.note, "");
    // The whole list is compared, so a second status line from the tick after the press would fail
    // the test too.
    EXPECT_EQ(statuses, std::vector<std::string>{"Cancelled. Nothing changed."});
}

// The job's result arrives when the player has already left for the hub. The page must stay where
// it is, and the sender that was started must not go on offering the saves.
TEST_F(WifiScreens, ASendNobodyWaitsForIsStopped) {
    std::string code;
    std::string error;
    // Parentheses matter: this is ten bytes of value 1, where braces would make two bytes, 10 and
    // 1.
    ASSERT_TRUE(wifi::start_sending(quarn::savesync::Bytes(10, 1), "127.0.0.1", code, error)) << error;
    screens::st.page = screens::hub;
    screens::JobResult result;
    result.kind = "wifi-send";
    // A result that reports success, so the stop checked below comes from the page having moved on
    // and not from a failed job.
    result.outcome.result = quarn::savesync::cloud::Result::up_to_date;
    result.text = code;
    screens::job_finished(std::move(result));
    EXPECT_EQ(page(), screens::hub);
    EXPECT_EQ(wifi::send_state(), wifi::off);
    EXPECT_EQ(wifi::sending_address(), "");
}

} // namespace
} // namespace screens_test
