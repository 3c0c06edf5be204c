/*
 * Builds the screen for the current page and puts it up. show() calls build_screen, which picks a
 * page function by `st.page`; that function fills in the texts and buttons and returns the code
 * that Back posts. Buttons change nothing themselves: they post a code, and the driver carries it
 * out on its tick. Before the game starts, show() also swaps the launcher out for a page and back
 * in when none is left.
 */
#include "page_builder.hpp"
#include "cloud_pages.hpp"
#include "wifi_pages.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <saves/services.hpp>

#include <dideveui/launcher_menu.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <cstdio>

namespace quarn::sync_screens {

namespace {

// The driver gives code 0 no action, so it can stand for a page without Back.
constexpr int no_back = 0;
// The id that stands for a launcher not yet made; see launcher_exists.
constexpr dideveui::ContextId no_launcher{0xFFFFFFFF};

std::string file_name(const std::string& path) { return utf8(std::filesystem::path(path).filename()); }

// Existence is tested first, so that the placeholder id is never passed on as a real context.
bool launcher_up() { return launcher_exists() && dideveui::is_context_shown(dideveui::get_launcher_context_id()); }

int hub_page(firstrun_ui::Screen& screen) {
    screen.title = "Saves";
    screen.body = "Your Controller Pak saves and Advanced seasons, on your other devices. Save states stay on each "
                  "device. None of this reaches a ROM made with Export ROM or a real N64's Controller Pak.";
    // Without a sync server the hub leaves Cloud Sync out altogether.
    if (!sync_server().empty())
        screen.actions.push_back(button(state_quick().on ? "Cloud Sync: On" : "Cloud Sync", open_cloud));
    screen.actions.push_back(button("Sync over Wi-Fi", open_wifi));
    screen.actions.push_back(button("Export Save File", export_file));
    screen.actions.push_back(button("Import Save File", list_files));
    screen.actions.push_back(button("Cancel", cancel));
    return cancel;
}

int import_page(firstrun_ui::Screen& screen) {
    screen.title = "Import Save File";
    screen.body = std::string("Choose a Velmor saves file (.qzsave) made with Export Save File. Works on ") +
                  where_it_works + ".";
    screen.actions.push_back(button("Choose a File", choose_file));
    // At most the first three files found are listed; others are reached through Choose a File.
    for (size_t index = 0; index < st.bundles.size() && index < 3; ++index) {
        firstrun_ui::Action listed{file_name(st.bundles[index]), [index] {
                                       // The index is stored before the code is posted, so the
                                       // driver finds it when it takes the action. use_listed_file
                                       // checks the page and the range again, because the list may
                                       // have changed by then.
                                       picked.store(static_cast<int>(index), std::memory_order_release);
                                       post(use_listed);
                                   }};
        screen.actions.push_back(std::move(listed));
    }
    screen.actions.push_back(button("Cancel", cancel));
    return cancel;
}

std::string folder_line(const savesync::FolderPlan& folder) {
    if (folder.take)
        return folder.theirs;
    // Not taken and different means the user's own folder stays; not taken and the same means
    // there was nothing to choose.
    return folder.verdict != savesync::Verdict::same ? "keeping yours" : "already the same";
}

int review_page(firstrun_ui::Screen& screen, const std::string& other) {
    const savesync::Plan& plan = st.plan;
    screen.title = "Use these saves?";
    // With device "Deck" and an empty `made`, this gives "From Deck:"; otherwise `made` follows
    // after a comma.
    std::string body = "From " + other + (plan.made.empty() ? "" : ", " + plan.made) + ":";
    for (const savesync::FolderPlan& folder : plan.folders)
        body += "\n" + folder.label + ": " + folder_line(folder);
    body += "\n\nWhat it replaces goes to Controller Pak Backups first.";
    // Ticking the settings box can bring the closing notice even before the game starts. Plans
    // from the cloud don't count here.
    const bool settings_restart = st.mode != from_cloud && !plan.settings.empty() && st.take_settings;
    if (divederirid::is_game_started() || settings_restart)
        body += " Velmor may close to finish; open it again after.";
    screen.body = body;
    if (!plan.settings.empty()) {
        firstrun_ui::Check check;
        check.label = "Also use their Season and Rules settings";
        check.detail = "The league these seasons were played in. From the next start.";
        // The box reads the live state, while a change goes through the driver, which accepts it
        // only while the review page is still open.
        check.get = [] { return st.take_settings; };
        check.set = [](bool on) { post(on ? settings_on : settings_off); };
        screen.checks.push_back(std::move(check));
    }
    screen.actions = {button("Use These Saves", use_these), button("Cancel", cancel)};
    return cancel;
}

int try_again_page(firstrun_ui::Screen& screen) {
    screen.title = st.title;
    screen.body = st.body;
    screen.actions.push_back(button("Try Again", try_again_pressed));
    // The address button appears only when the failed job set the hint, as a Wi-Fi fetch can.
    if (st.hint)
        screen.actions.push_back(button("Type Its Address", type_address));
    screen.actions.push_back(button("Cancel", cancel));
    return cancel;
}

int working_page(firstrun_ui::Screen& screen, const char* title) {
    screen.title = title;
    // Once the job has committed, Cancel would have no effect, so the page offers Close instead.
    // job_commit marks the screen dirty, which brings the page here again to make the change.
    if (job_cancel.load(std::memory_order_acquire) == committed) {
        screen.body = "Finishing…";
        screen.note = "Too far along to cancel: it finishes by itself. Close only hides this screen.";
        screen.actions = {button("Close", close_finishing)};
        return close_finishing;
    }
    screen.body = st.note;
    screen.note = "Cancel stops it. Nothing on this device changes.";
    screen.actions = {button("Cancel", cancel)};
    return cancel;
}

} // namespace

// Compares with the placeholder id only; whether the launcher is showing is a separate question,
// answered by launcher_up.
bool launcher_exists() { return dideveui::get_launcher_context_id() != no_launcher; }

// The code is captured by value, so the button stays valid after the page function has returned.
firstrun_ui::Action button(const std::string& label, int code) {
    return {label, [code] { post(code); }};
}

// Empty when no page is open, or when neither the cloud nor the Wi-Fi pages know the number in
// `st.page`.
std::optional<firstrun_ui::Screen> build_screen() {
    const std::string other = st.plan.device.empty() ? "The other device" : st.plan.device;
    firstrun_ui::Screen screen;
    // Cancel is the default; the question page keeps it, since decide_screen is not given `back`
    // to change.
    int back = cancel;
    switch (st.page) {
    case hub:
        back = hub_page(screen);
        break;
    case info:
        screen.title = st.title;
        screen.body = st.body;
        screen.actions = {button("OK", close)};
        back = close;
        break;
    case import_list:
        back = import_page(screen);
        break;
    case question:
        decide_screen(screen, other);
        break;
    case review:
        back = review_page(screen, other);
        break;
    case restart:
        screen.title = "Ready to finish";
        screen.body = "Velmor closes now. Open it again and your saves are there.";
        screen.actions = {button("Close Velmor", close_to_finish)};
        // The saves are finished by a restart, so this page has no Back and its one button closes
        // the program.
        back = no_back;
        break;
    case working:
        back = working_page(screen, "Cloud Sync");
        break;
    case wifi_working:
        back = working_page(screen, "Sync over Wi-Fi");
        break;
    case try_again:
        back = try_again_page(screen);
        break;
    default:
        // The Wi-Fi pages are tried only if the cloud pages did not claim the page; whichever
        // claims it sets `back`.
        if (!cloud_page(screen, back) && !wifi_page(screen, back))
            return std::nullopt;
    }
    if (back != no_back) {
        // Back posts a code just as a button does, so both take the same path through the driver.
        screen.on_back = [back] { post(back); };
        screen.show_back = false;
    }
    screen.large = true;
    return screen;
}

void show() {
    // Each page change is logged once, so that a run can be followed by its
    // log.
    static int logged_page = none;
    if (st.page != logged_page) {
        logged_page = st.page;
        std::fprintf(stderr, "[sync] showing page %d\n", st.page);
    }
    const std::optional<firstrun_ui::Screen> screen = build_screen();
    const bool before_game = !divederirid::is_game_started();
    if (!screen) {
        // With no page left, the launcher returns only before the game; once a game runs, hiding
        // the screen is enough.
        firstrun_ui::hide();
        if (before_game && launcher_exists())
            savestate_services().show_launcher();
        return;
    }
    // The launcher is hidden before the page goes up, and only if it is showing now, so later
    // rebuilds skip this.
    if (before_game && launcher_up())
        dideveui::hide_context(dideveui::get_launcher_context_id());
    firstrun_ui::show(*screen);
}

} // namespace quarn::sync_screens
