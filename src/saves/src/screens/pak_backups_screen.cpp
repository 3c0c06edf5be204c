/*
 * Lets the player pick an earlier Controller Pak copy, confirm it and put it back, closing the app
 * when the restore has to wait. Opening only raises a flag; the update call takes that flag, then
 * one press, then draws the screen for the current step if a redraw is due. The step, the page and
 * the choice live in one state that is touched only from the update call, and resetting it ends
 * the flow.
 */
#include "screen_steps.hpp"

#include <saves/paks.hpp>
#include <saves/reset_screens.hpp>
#include <saves/services.hpp>

#include <divederirid/game_status.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>

using quarn::PakBackup;
using quarn::firstrun_ui::Screen;

namespace {

enum Press : int { none, pick, older, cancel, back_to_list, restore, close };

// 0 none, 1 list, 2 confirm, 3 ready to close.
struct State {
    int step = 0;
    std::vector<PakBackup> backups;
    // Index into backups of the page's first row; it only moves forward, and opening the list
    // again starts from 0.
    size_t first = 0;
    // Set only after a bounds check against backups, which the confirm screen and the restore rely
    // on.
    int chosen = -1;
};

constexpr size_t page_size = 5;

State st;
// A flag, not a count: two opens before the next update open the list once.
std::atomic<uint8_t> request{0};
quarn::screen_steps::Presses presses;

std::function<void()> press(Press button) { return presses.button(button); }

std::string label(const PakBackup& backup) {
    std::string text = quarn::screen_steps::local_date_time(backup.when) + " \u00b7 " + backup.what;
    if (!backup.mode.empty())
        text += " (" + backup.mode + ")";
    return text;
}

void take_request() {
    if (request.exchange(0) == 0)
        return;
    st = State{};
    st.backups = quarn::pak_backups();
    std::fprintf(stderr, "[pak] backups: %zu to choose from\n", st.backups.size());
    // With nothing to pick, the step stays 0 and no redraw is asked for here.
    if (st.backups.empty()) {
        quarn::savestate_services().post_status("No other Controller Pak copies yet");
        return;
    }
    st.step = 1;
    presses.redraw();
}

void restore_chosen() {
    bool deferred = false;
    // An empty answer means the restore was accepted; otherwise it is the text for the player, and
    // the step and choice stay as they were.
    const std::string refused = quarn::pak_restore(st.backups[static_cast<size_t>(st.chosen)], deferred);
    if (!refused.empty()) {
        quarn::savestate_services().post_status(refused);
    } else if (deferred) {
        st.step = 3;
    } else {
        quarn::savestate_services().post_status("Controller Pak restored");
        st = State{};
    }
}

// False when the app is closing and the tick must end at once.
bool take_press() {
    switch (presses.take()) {
    case pick:
        // The row carries its index in the whole list, not on the page. A negative one turns into
        // a huge size_t and fails the same check.
        if (const size_t index = static_cast<size_t>(presses.picked()); index < st.backups.size()) {
            st.chosen = presses.picked();
            const PakBackup& backup = st.backups[index];
            std::fprintf(stderr, "[pak] backups: picked %s (%s)\n", backup.file.filename().string().c_str(),
                         backup.what.c_str());
            st.step = 2;
        }
        break;
    case older:
        st.first += page_size;
        break;
    case cancel:
        std::fprintf(stderr, "[pak] backups: cancelled\n");
        st = State{};
        break;
    case back_to_list:
        // The page start is left alone, so the player returns to the page the copy was picked
        // from.
        st.step = 1;
        break;
    case restore:
        restore_chosen();
        break;
    case close:
        // A redraw asked with the press is dropped, so that no later tick
        // takes down the screen while the app closes.
        st = State{};
        presses.take_redraw();
        quarn::screen_steps::close_app();
        return false;
    default:
        break;
    }
    return true;
}

Screen list_screen() {
    Screen screen;
    screen.title = "Controller Pak Backups";
    screen.body = "Copies of your Controller Pak from each time it changed, newest first. Pick one to put it back.";
    // With 12 copies and first at 10, rows 10 and 11 are shown, and as 15 is past the end there is
    // no Older button.
    for (size_t i = st.first; i < st.backups.size() && i < st.first + page_size; ++i)
        screen.actions.push_back({label(st.backups[i]), presses.row(pick, static_cast<int>(i))});
    if (st.first + page_size < st.backups.size())
        screen.actions.push_back({"Older", press(older)});
    screen.actions.push_back({"Cancel", press(cancel)});
    screen.on_back = press(cancel);
    screen.show_back = false;
    return screen;
}

Screen confirm_screen() {
    const PakBackup& backup = st.backups[static_cast<size_t>(st.chosen)];
    Screen screen;
    screen.title = "Restore this pak?";
    screen.body = "Your Controller Pak goes back to " + quarn::screen_steps::local_date_time(backup.when) + ": " +
                  backup.what + ".\n\nThe pak you have now is kept as a backup too.";
    if (divederirid::is_game_started())
        screen.body += " Velmor restarts to do it.";
    screen.actions = {{"Restore", press(restore)}, {"Cancel", press(back_to_list)}};
    // Back returns to the list here, while on the list itself it cancels the whole flow.
    screen.on_back = press(back_to_list);
    screen.show_back = false;
    return screen;
}

Screen ready_screen() {
    Screen screen;
    screen.title = "Ready to restore";
    screen.body = "Velmor restarts with that pak.";
    screen.actions = {{"Restart", press(close)}};
    return screen;
}

} // namespace

void quarn::pak_backups_open() { request.store(1); }

void quarn::pak_backups_update() {
    take_request();
    // The press comes before the drawing, so the screen shown below already matches the new step.
    if (!take_press())
        return;
    if (!presses.take_redraw())
        return;
    switch (st.step) {
    case 1:
        screen_steps::show_over_launcher(list_screen());
        break;
    case 2:
        screen_steps::show_over_launcher(confirm_screen());
        break;
    case 3:
        screen_steps::show_over_launcher(ready_screen());
        break;
    default:
        // Step 0 with a redraw due means the flow has ended, as after a cancel or a finished
        // restore.
        screen_steps::close_to_launcher();
        break;
    }
}
