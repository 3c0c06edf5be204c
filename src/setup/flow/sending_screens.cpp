/*
 * Builds the screens that send the game to a phone, a handheld or a PS5, and starts the send. The
 * buttons record the target's details in the shared state, then start_send() reads them, calls the
 * matching DeviceSending function and goes to the sending step. The failure and success screens
 * read the same state again to choose their words and what a retry does. So the device kind, the
 * address and the beta choice must be set before start_send(), which uses up the replace flag but
 * leaves the others for a retry.
 */
#include "product_addresses.hpp"
#include "setup_screens.hpp"

#include <setup/firstrun_services.hpp>

#include <quarn/platform.hpp>

#include <dideveui/prompt_services.hpp>

#include <quarn/sockets.hpp>

namespace quarn::firstrun {

namespace {

const DeviceSending& devices() { return firstrun_services().devices; }

// Log and flow names of where the send goes.
const char* send_target_word() {
    // The target is tested before the device kind, since the kind may still hold a phone choice
    // made earlier in the run. Saving the iPhone app, and a kind not yet chosen (0), both read
    // "ipa".
    const State& s = state();
    if (s.target == playstation)
        return "ps5";
    switch (s.device_kind) {
    case android_usb:
        return "android-usb";
    case android_file:
        return "android-file";
    case iphone_kit:
        return "iphone";
    default:
        return "ipa";
    }
}

// A problem code as the send reports it, and the title its failure screen gets.
struct Problem {
    const char* code;
    const char* title;
};

// "incompatible" isn't listed because send_failed_screen() handles it before it looks up a title.
constexpr Problem problems[] = {
    {"downgrade", "The device has a newer Velmor"},
    {"no-adb", "This computer needs adb"},
    {"no-device", "Connect your Android device"},
    {"unauthorized", "Allow this computer on the device"},
    {"offline", "The device isn't answering"},
    {"more-than-one", "More than one device"},
    {"storage", "The device is full"},
};

const char* problem_title(const std::string& code) {
    // The codes must match exactly; an unknown or empty one falls through to the general title.
    for (const Problem& problem : problems)
        if (code == problem.code)
            return problem.title;
    return "That didn't work";
}

// The kind is stored first because start_send() chooses the service call by it.
void send_with_kind(int32_t kind) {
    state().device_kind = kind;
    start_send();
}

// The address is sent only when it reads as one; the status line says why
// nothing happened otherwise.
void send_to_address(bool beta) {
    // A refused address leaves the step and the beta choice untouched, so the player stays on the
    // PS5 screen and can correct it.
    if (!address_accepted(state().address)) {
        firstrun_services().post_status("That doesn't look like an address (like 192.168.1.20)");
        return;
    }
    state().beta = beta;
    start_send();
}

firstrun_ui::Screen device_screen() {
    firstrun_ui::Screen screen = base("Which phone or handheld?", "");
    // A device is offered only when this build has something to send to it, so the list may hold
    // two buttons, one or none.
    if (devices().android_kit_available())
        screen.actions.push_back(act("Android", "android", [] {
            state().device_kind = android_usb;
            next();
        }));
    if (devices().iphone_ipa_available() || devices().iphone_kit_available())
        screen.actions.push_back(act("iPhone", "iphone", [] {
            // A provisional kind that leads to the iPhone step; the button pressed there sets the
            // final one, which may be the kit.
            state().device_kind = iphone_file;
            next();
        }));
    const int32_t kind = state().device_kind;
    // iPhone is at index 1 only when Android is listed before it. With iPhone alone the list has
    // one entry and the focus must be 0.
    screen.focus = (kind == iphone_file || kind == iphone_kit) && screen.actions.size() >= 2 ? 1 : 0;
    return screen;
}

firstrun_ui::Screen android_screen() {
    firstrun_ui::Screen screen =
        base("Send to your Android device",
             "Connect it with USB, with USB debugging on (Settings → About → tap Build number 7 times, then "
             "Developer options → USB debugging).\n\nOr save the app with your ROM and setup beside it, to copy over "
             "yourself.");
    screen.actions.push_back(act("Send over USB", "usb", [] { send_with_kind(android_usb); }));
    screen.actions.push_back(act("Save the APK", "save-apk", [] { send_with_kind(android_file); }));
    // Index 1 is saving the APK, so a player who comes back finds the way used last time in focus.
    screen.focus = state().device_kind == android_file ? 1 : 0;
    return screen;
}

firstrun_ui::Screen iphone_screen() {
    // With the kit this screen offers the direct install alone; the .ipa is the way for computers
    // without it.
    if (devices().iphone_kit_available()) {
        firstrun_ui::Screen screen = base("Send to your iPhone", "This Mac has the iPhone kit and Xcode: Velmor "
                                                                 "installs on a connected iPhone with your ROM and "
                                                                 "this setup.");
        screen.actions.push_back(act("Send to the iPhone", "xcode", [] { send_with_kind(iphone_kit); }));
        return screen;
    }
    firstrun_ui::Screen screen =
        base("Make the iPhone app", std::string("Apple only installs apps you sign yourself. Velmor makes the app "
                                                "with your ROM and setup already inside. You install it with "
                                                "Sideloadly and your own Apple ID. Steps: ") +
                                        start_page);
    screen.actions.push_back(act("Save the iPhone App (.ipa)", "save-ipa", [] { send_with_kind(iphone_file); }));
    return screen;
}

firstrun_ui::Screen sending_progress_screen() {
    State& s = state();
    // Progress text is asked for only on a PS5 send. The others show "One moment.", and an empty
    // progress text does the same.
    const std::string progress = s.target == playstation ? devices().progress() : std::string();
    s.send_progress = progress;
    const char* title = s.target == playstation        ? "Sending to your PS5…"
                        : s.device_kind == android_usb ? "Sending to your Android device…"
                                                       : "Saving…";
    firstrun_ui::Screen screen = base(title, progress.empty() ? "One moment." : progress);
    // No going back while the send runs.
    screen.on_back = nullptr;
    return screen;
}

firstrun_ui::Screen send_failed_screen() {
    const State& s = state();
    const std::string message = s.send_message.empty() ? "The send stopped." : s.send_message;
    // Only USB sends to Android come with problem codes that get their own titles and remedies
    // here. The target is checked as well, because a PS5 send can leave an old device kind in
    // place.
    if (s.target != playstation && s.device_kind == android_usb) {
        // The installed app has to be removed before this one goes on, so the player is asked and
        // doesn't simply get a retry.
        if (s.send_problem == "incompatible") {
            firstrun_ui::Screen screen = base("Replace Velmor on the device?", message);
            screen.actions.push_back(act("Remove and Install", "remove-and-install", [] {
                // Set just before start_send(), which reads it and clears it again, so the consent
                // covers this one send.
                state().replace_installed = true;
                start_send();
            }));
            screen.actions.push_back(act("Cancel", "cancel", [] {
                // Cancel returns to the Android choices, where the APK can be saved instead.
                state().step = android;
                set_dirty();
            }));
            // Focus starts on Cancel, so confirming without reading removes nothing.
            screen.focus = 1;
            return screen;
        }
        firstrun_ui::Screen screen = base(problem_title(s.send_problem), message);
        firstrun_ui::Action again = act("Try Again", "try-again", start_send);
        firstrun_ui::Action save = act("Save the APK Instead", "save-apk", [] { send_with_kind(android_file); });
        // Sending again changes neither a newer app on the device nor a missing adb, so for these
        // two saving the APK comes first. For the rest, such as a device not connected, a retry
        // comes first.
        if (s.send_problem == "downgrade" || s.send_problem == "no-adb")
            screen.actions = {save, again};
        else
            screen.actions = {again, save};
        return screen;
    }
    firstrun_ui::Screen screen = base("That didn't work", message);
    screen.actions.push_back(act("Try Again", "try-again", start_send));
    if (s.target == playstation)
        screen.actions.push_back(act("Change Address", "change-address", [] {
            // Returns to the PS5 step with the address still in the state, ready to be edited.
            state().step = ps5;
            set_dirty();
        }));
    return screen;
}

// Both direct installs share one text, as the app is already on the device. The default covers the
// saved .ipa, matching the last branch of start_send().
std::string install_body(int32_t kind) {
    switch (kind) {
    case iphone_kit:
    case android_usb:
        return "Open Velmor on it: it starts ready to play.";
    case android_file:
        return std::string("Copy Velmor.apk to the device (USB, a cloud folder, or a card) and open it. Android "
                           "will ask you to allow installs from that source.\n\nThen copy what's in the \"Copy to "
                           "the device\" folder into Velmor's folder (Android/data/") +
               android_package + "/files). The folder holds your ROM. Don't share it.";
    default:
        return std::string("Saved in Downloads → Velmor for iPhone. This file holds your ROM. Don't share it.\n\n1. "
                           "Install Velmor.ipa with Sideloadly (") +
               sideloading_tool_page +
               ") and your own Apple ID. A free one works. Turn on its AutoRefresh so it renews itself over "
               "Wi-Fi.\n2. On the iPhone: trust your Apple ID in Settings → General → VPN & Device Management.\n3. "
               "Open Velmor. It starts ready to play. Every step: " +
               start_page;
    }
}

firstrun_ui::Screen install_steps_screen() {
    const int32_t kind = state().device_kind;
    const char* title = kind == iphone_kit     ? "It's on your iPhone"
                        : kind == android_file ? "Saved in Downloads: Velmor for Android"
                        : kind == android_usb  ? "It's on your device"
                                               : "Your iPhone app is saved";
    firstrun_ui::Screen screen = base(title, install_body(kind));
    screen.actions.push_back(act("Done", "done", [] { finish_with("device"); }));
    // The folder is copied into the button's handler, because this local is gone by the time it is
    // pressed. The button is left out when there is no folder to show.
    const std::filesystem::path folder = devices().folder();
    if (desktop_build() && !folder.empty())
        screen.actions.push_back(act("Open Folder", "open-folder", [folder] { open_in_file_browser(folder); }));
    return screen;
}

firstrun_ui::Screen ps5_screen() {
    State& s = state();
    // Filled from the last used address only while empty, so an address typed in this run survives
    // each rebuild of the screen.
    if (s.address.empty())
        s.address = devices().ps5_last_address();
    std::string tail;
    const std::string label = devices().ps5_stable_label();
    // Without a label for the stable build the sentence is dropped. The claim that it was tested
    // on a PS5 appears only when the service says so.
    if (!label.empty())
        tail = "\n\nSends Velmor " + label + (devices().ps5_stable_tested() ? ", the PS5 build tested on a PS5." : ".");
    // Asked once and used twice, so the sentence about the beta and its button appear together or
    // not at all.
    const bool beta = devices().ps5_beta_available();
    if (beta)
        tail += " Send Beta sends this version's PS5 build instead: newer, but never run on a PS5.";
    firstrun_ui::Screen screen = base("Send to your PS5", "On the PS5: etaHEN running, same network. Settings → "
                                                          "Network shows the address.\n\nThe PS5's address: " +
                                                              s.address + tail);
    screen.note = "If Velmor is already open on the PS5, close it first.";
    screen.actions.push_back(act("Send and Start", "send", [] { send_to_address(false); }));
    screen.actions.push_back(act("Change Address", "change-address", [] {
        // The typed text is stored as it is and shown on the next rebuild; whether it is an
        // address is checked only when a send button is pressed.
        dideveui::open_keyboard("The PS5's address", state().address, 15, false, [](const std::string& typed) {
            state().address = typed;
            set_dirty();
        });
    }));
    if (beta)
        screen.actions.push_back(act("Send Beta (untested)", "send-beta", [] { send_to_address(true); }));
    return screen;
}

firstrun_ui::Screen sent_screen() {
    firstrun_ui::Screen screen = base("Sent", state().send_message);
    screen.actions.push_back(act("Done", "done", [] { finish_with("ps5"); }));
    return screen;
}

} // namespace

// Four decimal numbers of at most 255 with dots between and nothing else:
// no sign, no blank and no trailing character, which a pattern of numbers
// read one by one would let through.
bool address_accepted(const std::string& address) {
    in_addr parsed{};
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1;
}

// Also the direct handler of both Try Again buttons: it repeats the send with the target, kind and
// address the state still holds.
void start_send() {
    State& s = state();
    const DeviceSending& send = devices();
    // Taken before the flag is cleared below, and limited to USB so that a leftover flag can't
    // affect another kind of send.
    const bool replacing = s.device_kind == android_usb && s.replace_installed;
    log("send start target=%s%s", send_target_word(), replacing ? " replace=1" : "");
    // The PS5 target decides first, whatever device kind is stored. Replacing has to be tested
    // before the plain Android send, which would otherwise match it too.
    if (s.target == playstation)
        send.send_to_ps5(s.address, s.beta);
    else if (replacing)
        send.send_to_android_replacing();
    else if (s.device_kind == android_usb)
        send.send_to_android();
    else if (s.device_kind == iphone_kit)
        send.send_to_iphone();
    else if (s.device_kind == android_file)
        send.save_android_apk();
    else
        send.save_iphone_ipa();
    // Cleared after every send, so a retry after a failed replacement is an ordinary install and
    // removing the app has to be agreed to again.
    s.replace_installed = false;
    go_to(sending);
}

const char* sent_target_word() { return send_target_word(); }

// The counterpart of question_screen() for the sending steps, with nothing returned for a step
// that belongs elsewhere.
std::optional<firstrun_ui::Screen> sending_screen(int32_t step) {
    switch (step) {
    case device:
        return device_screen();
    case android:
        return android_screen();
    case iphone:
        return iphone_screen();
    case sending:
        return sending_progress_screen();
    case send_failed:
        return send_failed_screen();
    case install_steps:
        return install_steps_screen();
    case ps5:
        return ps5_screen();
    case sent:
        return sent_screen();
    default:
        return std::nullopt;
    }
}

} // namespace quarn::firstrun
