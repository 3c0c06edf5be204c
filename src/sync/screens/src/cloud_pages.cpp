/*
 * Fills a screen for each Cloud Sync page: `cloud_page` picks the builder by `st.page`, and the
 * builder returns the action code that Back stands for, mostly that of its Cancel or Done button.
 * Building a page changes no state and starts no work; buttons carry action codes, which are
 * carried out later. Buttons that need a value too, a slot or a digit, store it in an atomic
 * before they post their code. The countdown text of `offer_note` serves both the offer's page and
 * the driver's updates of it.
 */
#include "cloud_pages.hpp"
#include "page_builder.hpp"
#include "pairing.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <sync/cloud_codes.hpp>

#include <cstdio>
#include <ctime>

namespace quarn::sync_screens {

namespace {

constexpr const char* not_the_rom = "None of this reaches a ROM made with Export ROM or a real N64's Controller Pak.";

int off_page(firstrun_ui::Screen& screen) {
    screen.title = "Cloud Sync";
    screen.body = std::string("Keeps your saves the same on all your devices (Mac, Windows, Linux, iPhone and iPad, "
                              "Android and the PS5): they go up after each save and come down when Velmor starts.\n\n"
                              "Turn it on here. Then, on the device that has it on, Add a Device shows a 6-digit "
                              "number: choose Join here and type it. Your saves are locked before they leave this "
                              "device, so the server can't read them. No account, no name. Save states are never "
                              "synced. ") +
                  not_the_rom;
    screen.actions = {button("Turn On Cloud Sync", turn_on), button("Join", join_pressed),
                      button("Cancel", cloud_back)};
    return cloud_back;
}

int turned_on_page(firstrun_ui::Screen& screen) {
    screen.title = "Cloud Sync is on";
    screen.body = "Your saves are in the cloud, locked with this device's code. From now on they go up after each save "
                  "and come down when Velmor starts.\n\nTo add your other device: Add a Device shows a 6-digit number "
                  "to type there.";
    screen.actions = {button("Add a Device", add_device_pressed), button("Done", open_cloud)};
    return open_cloud;
}

// Shows the state as last stored, without asking the server; a stored error stays in the text for
// as long as the state holds it.
int on_page(firstrun_ui::Screen& screen) {
    savesync::cloud::State state = state_quick();
    const savesync::cloud::SlotState& slot = state.current();
    screen.title = "Cloud Sync is on";
    std::string body = "Syncing with " + slot_word(state.slot) +
                       ". Last synced: " + synced_when(slot.last_sync, static_cast<int64_t>(std::time(nullptr)));
    if (!slot.last_device.empty())
        body += " (last saves in from " + slot.last_device + ")";
    body += ".";
    if (!state.last_error.empty())
        body += "\n\n" + state.last_error;
    body += "\n\nYour saves go up after each save and come down when Velmor starts. Save states are never synced.";
    screen.body = body;
    // Only the label depends on waiting questions. The code is the same, and the action decides
    // when it is carried out whether to show them or to sync.
    screen.actions = {button(ask_waiting ? "Choose Which Saves to Keep" : "Sync Now", sync_now),
                      button("Add a Device", add_device_pressed),
                      button("Cloud Save Slots", list_slots),
                      button("Show Full Code", show_full_code),
                      button("Turn Off", turn_off_asked),
                      button("Back", cloud_back)};
    return cloud_back;
}

// Both ways of turning off lead to the same job and differ only in whether the server's copies are
// deleted; Back cancels.
int turn_off_page(firstrun_ui::Screen& screen) {
    screen.title = "Turn off Cloud Sync?";
    screen.body = "Your saves stay on this device, and your other devices keep syncing with each other.\n\nTurn Off "
                  "and Delete also removes the copies on the server, all three slots (a device still syncing puts "
                  "its own back). Either way they go by themselves after 90 days with no saves.";
    screen.actions = {button("Turn Off", turn_off), button("Turn Off and Delete", turn_off_delete),
                      button("Cancel", open_cloud)};
    return open_cloud;
}

int full_code_page(firstrun_ui::Screen& screen) {
    // This page shows the code itself, so it reads the state with `state_with_code`; the other
    // pages that show the state use `state_quick`.
    const std::string grouped = savesync::cloud::group_code(state_with_code().code);
    screen.title = "Your full sync code";
    screen.body = grouped +
                  "\n\nFor a device that can't type the 6-digit number (or isn't on at the same time): Settings → "
                  "General → Saves → Cloud Sync → Join → Join with the Full Code, and type this.\n\nKeep it to "
                  "yourself: anyone with the code can read and change your saves.";
    // The QR code carries the same grouped text, dashes included, so scanning and typing give the
    // same input.
    screen.qr_text = grouped;
    screen.qr_caption = "The same code";
    screen.actions = {button("Done", open_cloud)};
    return open_cloud;
}

int slots_page(firstrun_ui::Screen& screen) {
    const int current = state_quick().slot;
    screen.title = "Cloud Save Slots";
    std::string body = "Three slots under one code, each with its own Controller Pak and season saves: keep separate "
                       "seasons, or a backup. Save states are never synced. This device syncs with " +
                       slot_word(current) + ".\n";
    for (const std::string& line : st.slot_lines)
        body += "\n" + line;
    screen.body = body;
    for (int slot = 1; slot <= 3; ++slot) {
        // The slot in use gets no button: with slot 2 current, the page offers slots 1 and 3.
        if (slot == current)
            continue;
        screen.actions.push_back({"Use " + slot_word(slot), [slot] {
                                      // The slot is stored before the action is posted, so the
                                      // driver finds it in `picked` when it carries out
                                      // `pick_slot`. `slot` is captured by value because the loop
                                      // has ended by the time the button is pressed.
                                      picked.store(slot, std::memory_order_release);
                                      post(pick_slot);
                                  }});
    }
    screen.actions.push_back(button("Back", open_cloud));
    return open_cloud;
}

// Nothing is switched yet: `chosen_slot` was set when the slot was picked, and the job starts from
// the first button. Cancel and Back list the slots anew, which asks the server again.
int switch_page(firstrun_ui::Screen& screen) {
    const std::string current = slot_word(state_quick().slot);
    const std::string target = slot_word(st.chosen_slot);
    screen.title = "Sync with " + target + "?";
    screen.body = "This device will sync with " + target + " from now on; " + current + " keeps what it holds.\n\nIf " +
                  target +
                  " holds other saves, you choose before anything on this device or in the slot is "
                  "replaced. An empty slot gets this device's saves. Save states are never synced.";
    screen.actions = {button("Switch to " + target, switch_to_slot), button("Cancel", list_slots)};
    return list_slots;
}

int add_device_page(firstrun_ui::Screen& screen) {
    savesync::cloud::Offer offer;
    {
        // The offer is copied so that the lock isn't held while the page is built.
        std::lock_guard lock(pair_mutex);
        offer = pair_offer;
    }
    const std::string note = offer_note(std::chrono::steady_clock::now());
    screen.title = "Add a Device";
    screen.body = "On your other device: Settings → General → Saves → Cloud Sync → Join, and type this number:";
    // The note also tells whether the number still counts. Once it is empty the number is hidden,
    // so nobody types one that ran out, and New Number moves to the first place.
    if (!note.empty()) {
        screen.code = savesync::cloud::group_pair_number(offer.number);
        screen.note = note;
        screen.actions = {button("Cancel", stop_offer), button("New Number", new_number),
                          button("Show Full Code", offer_to_full_code)};
    } else {
        screen.code = "--- ---";
        screen.note = "That number ran out (each lasts 2 minutes). New Number makes another.";
        screen.actions = {button("New Number", new_number), button("Show Full Code", offer_to_full_code),
                          button("Cancel", stop_offer)};
    }
    // Back withdraws the offer like Cancel, rather than leaving it open behind another page.
    return stop_offer;
}

int pad_page(firstrun_ui::Screen& screen) {
    screen.title = "Join Cloud Sync";
    screen.body = "On your other device: Saves → Cloud Sync → Add a Device. Type its 6-digit number.";
    std::string shown;
    for (size_t place = 0; place < 6; ++place)
        shown += std::string(place == 3 ? " " : "") + (place < st.typed.size() ? st.typed[place] : '_');
    screen.code = shown;
    screen.note = st.pad_note;
    // Makes one key of the pad; the digit is stored before the action is posted, as the action
    // code alone doesn't say which key it was.
    const auto digit = [](char key) {
        return firstrun_ui::Action{std::string(1, key), [key] {
                                       pad_key.store(key, std::memory_order_release);
                                       post(pad_key_pressed);
                                   }};
    };
    for (char key = '1'; key <= '9'; ++key)
        screen.keypad.push_back(digit(key));
    // The order of these pushes is the pad's order: after 1 to 9 come Clear, 0 and Delete.
    screen.keypad.push_back(button("Clear", pad_clear));
    screen.keypad.push_back(digit('0'));
    screen.keypad.push_back(button("Delete", pad_delete));
    // Keyboard digits are queued in a string because several may come within one tick, and a
    // single atomic would keep only the last. `feed_typed_keys` empties the queue.
    screen.on_digit = [](char key) {
        {
            std::lock_guard lock(keys_mutex);
            keys_typed += key;
        }
        dirty.store(true, std::memory_order_release);
    };
    screen.actions = {button("Join with the Full Code", join_with_code), button("Cancel", open_cloud)};
    // Not the code of Cancel: Back first takes away typed digits and leaves the page only when
    // there are none.
    return pad_back;
}

} // namespace

// Both times are in seconds, and 0 for `last_sync` means that no sync has happened. Each limit
// lies where rounding to the next unit first gives 2, so the plural words always fit.
std::string synced_when(int64_t last_sync, int64_t now) {
    if (last_sync == 0)
        return "not yet";
    const int64_t d = now - last_sync;
    // A negative difference, after the clock was set back, also ends here.
    if (d <= 89)
        return "just now";
    // Rounded to the nearest minute: 90 seconds give (90 + 30) / 60 = 2 minutes, and 5399 give 90.
    if (d <= 5399)
        return std::to_string((d + 30) / 60) + " minutes ago";
    // From 5400 seconds, which give (5400 + 1800) / 3600 = 2 hours, up to 129599, which give 36.
    if (d <= 129599)
        return std::to_string((d + 1800) / 3600) + " hours ago";
    // The first value here, 129600 seconds, gives (129600 + 43200) / 86400 = 2 days.
    return std::to_string((d + 43200) / 86400) + " days ago";
}

// The time left until `pair_until` as a sentence, or an empty text once less than a whole second
// is left; callers take the empty text as the sign that the offer ran out.
std::string offer_note(std::chrono::steady_clock::time_point now) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(pair_until - now).count();
    if (left < 1)
        return {};
    char time[16];
    // Part seconds were cut off above, so 65.9 seconds show as "1:05".
    std::snprintf(time, sizeof time, "%d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60));
    return std::string("Works once, for ") + time + " more. Keep this screen up until the other device says it's on.";
}

bool cloud_page(firstrun_ui::Screen& screen, int& back) {
    // For a page that isn't Cloud Sync's, the result is false and `screen` and `back` stay
    // untouched, so the caller can go on to other builders.
    switch (st.page) {
    case cloud_off:
        back = off_page(screen);
        return true;
    case full_code:
        back = full_code_page(screen);
        return true;
    case cloud_on:
        back = on_page(screen);
        return true;
    case turn_off_choice:
        back = turn_off_page(screen);
        return true;
    case slot_list:
        back = slots_page(screen);
        return true;
    case switch_confirm:
        back = switch_page(screen);
        return true;
    case cloud_turned_on:
        back = turned_on_page(screen);
        return true;
    case add_device:
        back = add_device_page(screen);
        return true;
    case join_pad:
        back = pad_page(screen);
        return true;
    default:
        return false;
    }
}

} // namespace quarn::sync_screens
