/*
 * Turns an action code into the Cloud Sync pages' next step: a page change in `st`, an edit of the
 * typed digits, a job, or a pairing offer begun or ended. `st` is used here without a lock, so
 * these functions belong on the driver's thread; what buttons and keys hand over arrives through
 * atomics or under `keys_mutex`. Besides the actions, the driver drains queued digits with
 * `feed_typed_keys` and follows an offer with `watch_live_offer`.
 */
#include "cloud_actions.hpp"
#include "cloud_jobs.hpp"
#include "cloud_pages.hpp"
#include "job_runner.hpp"
#include "pairing.hpp"
#include "questions.hpp"
#include "screens_state.hpp"
#include "wifi_jobs.hpp"

#include <setup/firstrun_ui.hpp>

namespace quarn::sync_screens {

namespace {

// The running job is tested first because a finishing job works on `asked` itself, which must not
// be shown meanwhile.
void sync_now_pressed() {
    if (job_running.load(std::memory_order_acquire))
        post_status("Cloud Sync is already syncing");
    else if (ask_waiting && asked.result == savesync::cloud::Result::ask)
        show_questions(asked);
    else
        start_sync_now();
}

void pick_a_slot() {
    const int slot = picked.load(std::memory_order_acquire);
    // A press that is carried out after the list was left is dropped, as is a slot outside 1 to 3.
    if (st.page != slot_list || slot < 1 || slot > 3)
        return;
    st.chosen_slot = slot;
    st.page = switch_confirm;
}

void join_pressed_on_off_page() {
    st.page = join_pad;
    st.typed.clear();
    st.pad_note.clear();
    // Digits still queued from an earlier pad would otherwise land in this one.
    std::lock_guard lock(keys_mutex);
    keys_typed.clear();
}

} // namespace

void carry_out_cloud(int code) {
    switch (code) {
    case open_cloud:
        open_cloud_page();
        break;
    case turn_on:
        start_turn_on();
        break;
    case sync_now:
        sync_now_pressed();
        break;
    case show_full_code:
        st.page = full_code;
        break;
    case turn_off:
    case turn_off_delete:
        start_turn_off(code == turn_off_delete);
        break;
    case turn_off_asked:
        st.page = turn_off_choice;
        break;
    case try_again_pressed:
        if (st.retry == "wifi")
            open_wifi_keyboard();
        else
            open_join_keyboard();
        break;
    case cloud_back:
        reset();
        if (!cloud_only)
            st.page = hub;
        break;
    case list_slots:
        start_slots();
        break;
    case pick_slot:
        pick_a_slot();
        break;
    case switch_to_slot:
        start_switch(st.chosen_slot);
        break;
    case add_device_pressed:
    case new_number:
        start_pair_make();
        break;
    case stop_offer:
        stop_pairing(true);
        open_cloud_page();
        break;
    case offer_to_full_code:
        stop_pairing(true);
        st.page = full_code;
        break;
    case join_pressed:
        join_pressed_on_off_page();
        break;
    case pad_key_pressed:
        pad_digit(pad_key.load(std::memory_order_acquire));
        break;
    case pad_delete:
    case pad_back:
        // Back removes a digit while there is one and leaves only from an empty pad: after "12" it
        // takes three presses. Delete on an empty pad does nothing.
        if (!st.typed.empty())
            st.typed.pop_back();
        else if (code == pad_back)
            open_cloud_page();
        break;
    case pad_clear:
        st.typed.clear();
        break;
    case join_with_code:
        open_join_keyboard();
        break;
    default:
        break;
    }
}

void feed_typed_keys() {
    std::string typed;
    {
        // The swap keeps the lock short: `pad_digit` runs without it.
        std::lock_guard lock(keys_mutex);
        typed.swap(keys_typed);
    }
    for (char key : typed)
        pad_digit(key);
    if (!typed.empty())
        dirty.store(true);
}

void watch_live_offer() {
    static std::chrono::steady_clock::time_point last_note;
    bool live = false;
    {
        std::lock_guard lock(pair_mutex);
        live = pair_offer.accepted;
    }
    if (!live)
        return;
    // A claim is looked at before the page, so an offer that was taken ends as taken even when the
    // user has already left.
    if (pair_taken.load()) {
        stop_pairing(false);
        if (st.page == add_device) {
            message("Your other device has it",
                    "It's joining now: from now on its saves and this device's sync. Add more devices the same way.");
            dirty.store(true);
        }
        return;
    }
    if (st.page != add_device) {
        stop_pairing(true);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - last_note <= std::chrono::seconds(1))
        return;
    last_note = now;
    const std::string note = offer_note(now);
    // An empty note means the time ran out, so the page is rebuilt without its number; a rebuild
    // also follows when the note can't be updated in place.
    if (note.empty() || !firstrun_ui::update_note(note))
        dirty.store(true);
}

} // namespace quarn::sync_screens
