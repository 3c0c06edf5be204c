/*
 * Turns the button codes of the Wi-Fi pages into page changes, keyboards and the send job, and
 * marks the sending page for redrawing while it is up.
 */
#include "wifi_actions.hpp"
#include "screens_state.hpp"
#include "wifi_jobs.hpp"

#include <sync/wifi_send.hpp>

#include <saves/paks.hpp>

#include <chrono>

namespace quarn::sync_screens {

bool carry_out_wifi(int code) {
    switch (code) {
    case open_wifi:
        st.page = wifi_menu;
        return true;
    case send_saves:
        // While the game is saving, no job starts and the page stays, so the button can be pressed
        // again.
        if (pak_busy())
            post_status("The game is saving: try again in a moment");
        else
            start_wifi_send();
        return true;
    case get_saves:
        open_wifi_keyboard();
        return true;
    case stop_sending_pressed:
        savesync::wifi::stop_sending();
        reset();
        // Set after `reset`, so that the start page is what remains.
        st.page = wifi_menu;
        return true;
    case type_address:
        open_address_keyboard();
        return true;
    default:
        return false;
    }
}

void sending_countdown() {
    static std::chrono::steady_clock::time_point last;
    if (st.page != wifi_sending)
        return;
    const auto now = std::chrono::steady_clock::now();
    // `last` starts at the clock's epoch and moves on only with a redraw.
    if (now - last <= std::chrono::seconds(1))
        return;
    last = now;
    dirty.store(true, std::memory_order_release);
}

} // namespace quarn::sync_screens
