/*
 * Follows a send from the button that starts it to the screen that reports its end. The reach
 * helper puts the flow on a sending step, press starts the send, and send_ends changes the
 * recorded outcome that the next tick picks up. In these tests state 1 is a send under way, 2 a
 * finished one and 3 a failed one. The record's list of sends shows which sender was called and
 * with what.
 */
#include "flow_fixture.hpp"
#include "../qr_picture.hpp"

#include "firstrun_flow.hpp"

namespace flow_test {
namespace {

using Strings = std::vector<std::string>;
namespace fr = quarn::firstrun;

class Sending : public Flow {
protected:
    // A builder run that has reached a step of the sending.
    void reach(int32_t target, int32_t device_kind, int32_t at) {
        // A valid ROM and the asked flags keep the earlier questions out of the way. The device
        // kind and step are written after firstrun_start, which jumps straight to the wanted step,
        // and the tick then draws its screen.
        recorded().rom_valid = true;
        set_general_flag("welcomed", true);
        set_general_flag("setup_season_asked", true);
        set_general_flag("setup_updates_asked", true);
        quarn::firstrun_start("test", target);
        fr::state().device_kind = device_kind;
        fr::state().step = at;
        tick();
    }
    // The sender reports its end at the next tick.
    void send_ends(int state, const std::string& message, const std::string& problem = {}) {
        // All three values are set before the tick, so the flow sees the state together with its
        // message and problem.
        recorded().send_state = state;
        recorded().send_message = message;
        recorded().send_problem = problem;
        tick();
    }
};

TEST_F(Sending, AnAndroidSendOverUsbEndsOnItsScreen) {
    struct Outcome {
        std::string problem;
        std::string title;
        Strings buttons;
    };
    // The problem picks the title and the buttons, while the sender's message goes into the body
    // unchanged. Where sending again is unlikely to help, as with "no-adb", saving the APK is the
    // first button; an empty problem gets the general title.
    const std::vector<Outcome> failures = {
        {"incompatible", "Replace Velmor on the device?", {"REMOVE AND INSTALL", "CANCEL"}},
        {"downgrade", "The device has a newer Velmor", {"SAVE THE APK INSTEAD", "TRY AGAIN"}},
        {"no-adb", "This computer needs adb", {"SAVE THE APK INSTEAD", "TRY AGAIN"}},
        {"no-device", "Connect your Android device", {"TRY AGAIN", "SAVE THE APK INSTEAD"}},
        {"unauthorized", "Allow this computer on the device", {"TRY AGAIN", "SAVE THE APK INSTEAD"}},
        {"offline", "The device isn't answering", {"TRY AGAIN", "SAVE THE APK INSTEAD"}},
        {"more-than-one", "More than one device", {"TRY AGAIN", "SAVE THE APK INSTEAD"}},
        {"storage", "The device is full", {"TRY AGAIN", "SAVE THE APK INSTEAD"}},
        {"", "That didn't work", {"TRY AGAIN", "SAVE THE APK INSTEAD"}},
    };
    for (const Outcome& outcome : failures) {
        reach(fr::phone, fr::android_usb, fr::android);
        // The round before left the state at 3. As press ticks once, the new send would otherwise
        // meet that old failure before the sending title could be checked.
        recorded().send_state = 1;
        press("Send over USB");
        EXPECT_EQ(title(), "Sending to your Android device…") << outcome.problem;
        // No Back button is drawn while the send runs.
        EXPECT_EQ(kit_test::screen_parts().back, nullptr);
        send_ends(3, "adb said no", outcome.problem);
        EXPECT_EQ(title(), outcome.title) << outcome.problem;
        EXPECT_EQ(body(), "adb said no");
        EXPECT_EQ(buttons(), outcome.buttons) << outcome.problem;
        // The next round has to start with neither a state nor a screen from this one.
        fr::reset_state();
        quarn::firstrun_ui::hide();
    }
}

TEST_F(Sending, ReplacingTheInstalledAppIsForOneSendOnly) {
    reach(fr::phone, fr::android_usb, fr::android);
    press("Send over USB");
    send_ends(3, "", "incompatible");
    // An empty message from the sender gives this general sentence.
    EXPECT_EQ(body(), "The send stopped.");
    recorded().send_state = 1;
    press("Remove and Install");
    send_ends(3, "", "offline");
    // The state is still 3 here, which does not matter because only the recorded calls are
    // compared. The third call is a plain "android": agreeing to the replacement covered the
    // second send and is not carried into the retry.
    press("Try Again");
    EXPECT_EQ(recorded().sends, (Strings{"android", "android replacing", "android"}));
}

TEST_F(Sending, FinishedSendsShowWhatToDoNext) {
    struct Finished {
        int32_t target;
        int32_t at;
        bool iphone_kit;
        std::string button;
        std::string send;
        std::string sending;
        std::string title;
        Strings buttons;
    };
    const Strings done_and_folder = {"DONE", "OPEN FOLDER"};
    const std::vector<Finished> finished = {
        {fr::phone, fr::android, false, "Send over USB", "android", "Sending to your Android device…",
         "It's on your device", done_and_folder},
        {fr::phone, fr::android, false, "Save the APK", "apk", "Saving…", "Saved in Downloads: Velmor for Android",
         done_and_folder},
        {fr::phone, fr::iphone, true, "Send to the iPhone", "iphone", "Saving…", "It's on your iPhone",
         done_and_folder},
        {fr::phone, fr::iphone, false, "Save the iPhone App (.ipa)", "ipa", "Saving…", "Your iPhone app is saved",
         done_and_folder},
        {fr::playstation,
         fr::ps5,
         false,
         "Send and Start",
         "ps5 192.168.1.20",
         "Sending to your PS5…",
         "Sent",
         {"DONE"}},
    };
    for (const Finished& f : finished) {
        // A new record clears the sends of the last round and sets the state back to 1. The
        // installed services keep working, since they fetch the record on each call.
        recorded() = Recorded{};
        recorded().android_kit = true;
        recorded().iphone_ipa = true;
        // This decides which button the iPhone step offers: sending to the iPhone when true,
        // saving the .ipa when false.
        recorded().iphone_kit = f.iphone_kit;
        recorded().send_folder = "/tmp/sent";
        reach(f.target, 0, f.at);
        press(f.button);
        EXPECT_EQ(title(), f.sending) << f.button;
        send_ends(2, "Sent.");
        EXPECT_EQ(title(), f.title) << f.button;
        EXPECT_EQ(buttons(), f.buttons) << f.button;
        EXPECT_EQ(recorded().sends, Strings{f.send});
        // Done closes the setup without starting the game on this computer.
        press("Done");
        EXPECT_FALSE(quarn::firstrun_ui::shown()) << f.button;
        EXPECT_EQ(recorded().games_started, 0) << "the game went elsewhere";
    }
}

TEST_F(Sending, OnlyAWellFormedPs5AddressIsSent) {
    const std::vector<std::pair<std::string, bool>> addresses = {
        {"192.168.1.20", true}, {"256.1.1.1", false}, {"-1.2.3.4", false}, {"1.2.3", false},
        {"1.2.3.4x", false},    {" 1.2.3.4", false},  {"", false},
    };
    for (const auto& [address, accepted] : addresses) {
        recorded().sends.clear();
        recorded().statuses.clear();
        reach(fr::playstation, 0, fr::ps5);
        // The address is set after reach, so the start cannot replace it and the empty case is
        // really empty when the button is pressed.
        fr::state().address = address;
        press("Send and Start");
        if (accepted) {
            EXPECT_EQ(recorded().sends, Strings{"ps5 " + address});
            EXPECT_EQ(title(), "Sending to your PS5…");
        } else {
            EXPECT_EQ(recorded().sends, Strings{}) << "'" << address << "'";
            // Comparing the whole list also shows that a refusal posts its message once.
            EXPECT_EQ(recorded().statuses, Strings{"That doesn't look like an address (like 192.168.1.20)"})
                << "'" << address << "'";
        }
        fr::reset_state();
        quarn::firstrun_ui::hide();
    }
}

TEST_F(Sending, AFailedPs5SendOffersANewAddressAndKeepsTheTypedOne) {
    recorded().ps5_beta = true;
    reach(fr::playstation, 0, fr::ps5);
    // The address in this text is the last one used, which the recorded sender supplies; the
    // double bar is the empty line between two paragraphs.
    EXPECT_EQ(body(), "On the PS5: etaHEN running, same network. Settings → Network shows the address.||The PS5's "
                      "address: 192.168.1.20 Send Beta sends this version's PS5 build instead: newer, but never run "
                      "on a PS5.");
    EXPECT_EQ(note(), "If Velmor is already open on the PS5, close it first.");
    fr::state().address = "10.0.0.7";
    press("Send Beta (untested)");
    send_ends(3, "No answer from 10.0.0.7");
    EXPECT_EQ(title(), "That didn't work");
    EXPECT_EQ(buttons(), (Strings{"TRY AGAIN", "CHANGE ADDRESS"}));
    press("Change Address");
    EXPECT_EQ(title(), "Send to your PS5");
    EXPECT_NE(body().find("The PS5's address: 10.0.0.7"), std::string::npos) << body();
    // A single entry shows that Change Address went back without sending anything.
    EXPECT_EQ(recorded().sends, Strings{"ps5 10.0.0.7 beta"});
}

TEST_F(Sending, ThePhoneDownloadPagesCodeReadsAsItsCaptionsAddress) {
    recorded().android_kit = true;
    reach(fr::phone, 0, fr::qr);
    EXPECT_EQ(title(), "Get it on your phone");
    EXPECT_EQ(buttons(), (Strings{"DONE", "NO CAMERA? MAKE THE FILE ON THIS COMPUTER"}));
    const std::string caption = kit_test::text_of(kit_test::screen_parts().qr_caption);
    // The caption leaves the scheme out, so adding it in front gives exactly the address the
    // painted code must decode to.
    EXPECT_EQ(caption.find("://"), std::string::npos) << caption;
    EXPECT_EQ(kit_test::decoded(kit_test::painted_square()), "https://" + caption);
}

} // namespace
} // namespace flow_test
