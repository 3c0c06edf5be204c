/*
 * Fills in the screen for the two Wi-Fi pages, chosen by `st.page`. The page builders return the
 * action code that the back button should trigger, and `wifi_page` passes it on through `back`.
 * The sending page takes its code from `st.note` and its state and remaining time from the sender
 * each time it is built.
 */
#include "wifi_pages.hpp"
#include "page_builder.hpp"
#include "screens_state.hpp"

#include <sync/wifi_code.hpp>
#include <sync/wifi_send.hpp>

namespace quarn::sync_screens {

namespace {

namespace wifi = savesync::wifi;

int menu_page(firstrun_ui::Screen& screen) {
    screen.title = "Sync over Wi-Fi";
    screen.body = std::string("Open Velmor on both devices, on the same Wi-Fi, and share before you switch your play "
                              "session. Works between ") +
                  where_it_works +
                  ".\n\nOn the device with the saves you want: Send My Saves. On the other: Get Saves. Save states "
                  "stay on each device. None of this reaches a ROM made with Export ROM or a real N64's Controller "
                  "Pak.";
    screen.actions = {button("Send My Saves", send_saves), button("Get Saves", get_saves),
                      button("Cancel", cloud_back)};
    return cloud_back;
}

int sending_page(firstrun_ui::Screen& screen) {
    // Read once, so that the note and the button label below describe the same state.
    const int state = wifi::send_state();
    const int seconds = wifi::seconds_left();
    const std::string address = wifi::sending_address();
    screen.title = "Send my saves";
    std::string body = "On the other device: Settings → General → Saves → Sync over Wi-Fi → Get Saves, and type this "
                       "code:\n\n" +
                       wifi::group_code(st.note);
    // The address can be empty; the line about it is then left out.
    if (!address.empty())
        body += "\n\nIf it asks for this device's address: " + address;
    body += "\n\nKeep this screen up until it's there.";
    screen.body = body;
    screen.note = sending_note(state, seconds);
    // Both labels carry the same action, which is also the back action, so leaving the page by
    // either way stops the sending.
    screen.actions = {button(state == wifi::sent ? "Done" : "Stop", stop_sending_pressed)};
    return stop_sending_pressed;
}

} // namespace

std::string sending_note(int state, int seconds) {
    switch (state) {
    case wifi::time_up:
        return "Stopped after ten minutes. Send again if you need to.";
    case wifi::wrong_codes:
        return "Stopped: too many wrong codes were tried.";
    case wifi::sent:
        return "Sent. The other device has your saves; you can stop now.";
    default: {
        // Rounds up, so that a started minute counts as whole: 61 seconds give 120 / 60 = 2 and
        // "more minutes", while 60 seconds give 119 / 60 = 1 and "more minute".
        const int minutes = (seconds + 59) / 60;
        return "Open for " + std::to_string(minutes) + (seconds <= 60 ? " more minute." : " more minutes.");
    }
    }
}

// `back` is written only when the result is true.
bool wifi_page(firstrun_ui::Screen& screen, int& back) {
    if (st.page == wifi_menu) {
        back = menu_page(screen);
        return true;
    }
    if (st.page == wifi_sending) {
        back = sending_page(screen);
        return true;
    }
    return false;
}

} // namespace quarn::sync_screens
