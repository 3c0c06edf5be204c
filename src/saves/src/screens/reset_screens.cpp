/*
 * Runs the flow that resets the app's data or restores a backup. Opening it only stores a request;
 * the update tick turns that request into a fresh State, applies at most one press to it, and
 * redraws when asked, with step choosing the screen. The data itself is not cleared or restored
 * here: the flow writes a marker named reset_pending into the app folder and then closes the app
 * to start over. Choices made on earlier screens stay in the shared State, and the marker's text
 * is built from them.
 */
#include "pak_store.hpp"
#include "reset_marker.hpp"
#include "screen_steps.hpp"

#include <saves/reset.hpp>
#include <saves/reset_screens.hpp>
#include <saves/services.hpp>

#include <atomic>
#include <cstdio>

namespace fs = std::filesystem;
using quarn::firstrun_ui::Screen;
using quarn::reset_files::utf8;

namespace {

// none has to stay 0, because Presses::take returns 0 when no button was pressed and take_press
// then changes nothing.
enum Press : int { none, back_up_and_reset, reset, cancel, close, pick, restore, show };

// The screen that is up: 0 none, 1 Reset Data?, 2 backup failed, 3 ready to
// close, 4 list of backups, 5 confirm restore.
struct State {
    int step = 0;
    // Written straight by the checkbox on screen 1, and still holding that choice if the backup
    // fails and screen 2 resets without one.
    bool keep_rom = true;
    // Empty unless a backup was made in this flow; ready_screen tests it to decide whether to name
    // the backup and offer to show it.
    fs::path backup;
    std::string error;
    std::vector<fs::path> backups;
    fs::path chosen;
    bool restoring = false;
};

constexpr size_t listed_backups = 4;

State st;
std::atomic<int> request{0};
quarn::screen_steps::Presses presses;

std::function<void()> press(Press button) { return presses.button(button); }

const char* yes_no(bool value) { return value ? "yes" : "no"; }

// A new request replaces whatever the flow had reached, so no choice from an earlier opening
// carries over. The exchange clears the request, so one opening is acted on once.
void take_request() {
    const int asked = request.exchange(0);
    if (asked == 0)
        return;
    st = State{};
    if (asked == 1) {
        std::fprintf(stderr, "[reset] asked: Reset Data?\n");
        st.step = 1;
    } else {
        st.backups = quarn::reset_backups();
        std::fprintf(stderr, "[reset] restore: %zu backup(s) in %s\n", st.backups.size(),
                     utf8(quarn::reset_backups_folder()).c_str());
        // Returning here leaves step at 0 and asks for no redraw, so the user gets just the status
        // message.
        if (st.backups.empty()) {
            quarn::savestate_services().post_status("No backups yet");
            return;
        }
        st.step = 4;
    }
    presses.redraw();
}

// False when the app is closing and the tick must end at once.
bool take_press() {
    switch (presses.take()) {
    case back_up_and_reset:
        std::fprintf(stderr, "[reset] answered: Back Up and Reset (keep ROM %s)\n", yes_no(st.keep_rom));
        st.backup = quarn::reset_make_backup(st.error);
        // An empty path means the backup failed, and st.error then supplies the text of screen 2.
        // If the backup succeeds but the marker can't be written, step stays at 1 and the press's
        // own redraw shows the first screen again.
        if (st.backup.empty())
            st.step = 2;
        else if (quarn::write_marker(false))
            st.step = 3;
        break;
    case reset:
        std::fprintf(stderr, "[reset] answered: Reset (no backup, keep ROM %s)\n", yes_no(st.keep_rom));
        // A backup may be left from a try whose marker failed. Without this clear, the ready
        // screen would say "Backed up" after an answer of plain Reset.
        st.backup.clear();
        if (quarn::write_marker(false))
            st.step = 3;
        break;
    case cancel:
        std::fprintf(stderr, "[reset] answered: Cancel\n");
        // This puts step back to 0, which the redraw asked by the same press turns into closing to
        // the launcher.
        st = State{};
        break;
    case close:
        // A redraw asked with the press is dropped, so that no later tick
        // takes down the screen while the app closes.
        st = State{};
        presses.take_redraw();
        quarn::screen_steps::close_app();
        return false;
    case pick:
        // The cast turns a negative index into a huge one, so this single comparison rejects both
        // ends of the range; a rejected pick leaves the list up.
        if (const size_t index = static_cast<size_t>(presses.picked()); index < st.backups.size()) {
            st.chosen = st.backups[index];
            std::fprintf(stderr, "[reset] restore: picked %s\n", utf8(st.chosen.filename()).c_str());
            st.step = 5;
        }
        break;
    case restore:
        std::fprintf(stderr, "[reset] answered: Restore\n");
        st.restoring = true;
        if (quarn::write_marker(true))
            st.step = 3;
        break;
    case show:
        quarn::savestate_services().reveal_in_file_browser(st.backup);
        break;
    default:
        break;
    }
    return true;
}

Screen ready_screen() {
    Screen screen;
    // restoring is tested first, then the backup: a restore reads "Ready to restore", a reset with
    // a backup "Backed up", and a reset without one "Ready to start over".
    screen.title = st.restoring ? "Ready to restore" : !st.backup.empty() ? "Backed up" : "Ready to start over";
    if (!st.backup.empty())
        screen.body = "Your backup is in Documents \u2192 Velmor Backups: " + utf8(st.backup.filename()) + "." +
                      " Settings \u2192 Saves \u2192 Restore a Backup brings it back.\n\n";
    screen.body += st.restoring ? "Velmor restarts with your backup." : "Velmor restarts into the first run.";
    screen.actions.push_back({"Restart", press(close)});
    if (!st.backup.empty())
        screen.actions.push_back({"Show Backup", press(show)});
    return screen;
}

Screen screen_for_step() {
    Screen screen;
    switch (st.step) {
    case 1:
        screen.title = "Reset Data?";
        screen.body = "This clears Velmor's settings, saves and setup, then starts over from the first run.";
        // These lambdas read and write st directly, so ticking the box needs no press, no tick and
        // no redraw.
        screen.checks.push_back({"Keep my ROM", "", [] { return st.keep_rom; }, [](bool keep) { st.keep_rom = keep; }});
        screen.actions = {
            {"Back Up and Reset", press(back_up_and_reset)}, {"Reset", press(reset)}, {"Cancel", press(cancel)}};
        break;
    case 2:
        screen.title = "Couldn't make the backup";
        screen.body = st.error + "\n\nNothing was reset.";
        screen.actions = {{"Reset without a Backup", press(reset)}, {"Cancel", press(cancel)}};
        screen.focus = 1;
        break;
    case 3:
        // Returns before on_back is set to cancel below: the marker is already written by now, and
        // this screen offers no Cancel.
        return ready_screen();
    case 4:
        screen.title = "Restore a Backup";
        screen.body = "Pick one, newest first. Restoring replaces your current settings and saves.";
        // The row number passed along is the position in st.backups, which take_press uses to find
        // the same entry.
        for (size_t i = 0; i < st.backups.size() && i < listed_backups; ++i)
            screen.actions.push_back(
                {quarn::backup_date(utf8(st.backups[i].filename())), presses.row(pick, static_cast<int>(i))});
        screen.actions.push_back({"Cancel", press(cancel)});
        break;
    case 5:
        screen.title = "Restore this backup?";
        screen.body = "This replaces your current settings and saves with the backup from " +
                      quarn::backup_date(utf8(st.chosen.filename())) + ". Your ROM stays.";
        screen.actions = {{"Restore", press(restore)}, {"Cancel", press(cancel)}};
        break;
    }
    screen.on_back = press(cancel);
    screen.show_back = false;
    return screen;
}

} // namespace

// A marker cut short by a crash must not turn a restore into a reset, so it
// is written aside and takes its name only when it is whole on the disk.
bool quarn::write_marker(bool restoring) {
    const fs::path app = quarn::savestate_services().app_folder();
    std::error_code ignored;
    // The error can be ignored, since a folder that is still missing makes the write below fail,
    // and that failure is reported.
    fs::create_directories(app, ignored);
    const std::string text = restoring ? "restore\n" + utf8(st.chosen) + "\n"
                                       : std::string("reset keep_rom=") + (st.keep_rom ? "1" : "0") + "\n";
    const bool written = quarn::pak::write_image(app / "reset_pending", std::vector<uint8_t>(text.begin(), text.end()));
    const std::string chosen = utf8(st.chosen);
    std::fprintf(stderr, "[reset] %s asked%s%s: %s\n", restoring ? "restore" : "reset",
                 restoring ? " from " : (st.keep_rom ? ", ROM kept" : ", ROM cleared"), restoring ? chosen.c_str() : "",
                 written ? "the app ends to do it" : "couldn't write the mark");
    if (!written)
        quarn::savestate_services().post_status("Couldn't write in Velmor's folder: nothing was changed");
    return written;
}

// Just leaves a number for the next tick, 2 for a restore and 1 for a reset; a second call before
// that tick replaces the first.
void quarn::reset_data_open(bool restoring) { request.store(restoring ? 2 : 1); }

// The request goes first so that the press is applied to the new State, and the redraw comes last
// so that it draws the step the press led to.
void quarn::reset_data_update() {
    take_request();
    if (!take_press())
        return;
    if (!presses.take_redraw())
        return;
    if (st.step >= 1 && st.step <= 5)
        screen_steps::show_over_launcher(screen_for_step());
    else
        screen_steps::close_to_launcher();
}
