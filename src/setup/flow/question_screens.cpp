/*
 * Builds the setup screens that ask something: the season and its download, the recommended setup,
 * updates and crash reports, and Cloud Sync. question_screen() picks the builder for a step, and
 * the builder makes a fresh Screen from the shared state, whose buttons write their answer back
 * and then move the run with next() or go_to(), or set the step and mark the screen dirty. The
 * season download finishes on another thread, so its outcome travels through the Module: the
 * message under the mutex, then an atomic result. Answers that must outlast the run are stored as
 * settings markers or handed to the services.
 */
#include "setup_screens.hpp"

#include <setup/firstrun_services.hpp>

#include <saves/crash_reports.hpp>

#include <SDL.h>

namespace quarn::firstrun {

namespace {

// The download is given this long before the screen offers Cancel.
constexpr uint32_t quiet_download_ms = 10000;

// Shared by the season question and the failed download. It records the game, the marker that the
// question was answered, and the choice for this run, but leaves moving on to the caller, because
// the two screens do that from different steps.
void choose_1999_game() {
    set_game(1);
    set_flag("setup_season_asked", true);
    state().season_choice = 1;
}

void play_1999_game() {
    choose_1999_game();
    next();
}

void start_season_download() {
    Module& m = module();
    state().season_choice = 0;
    // Cleared before the download starts, so a result left from an earlier try can't be taken for
    // this one's. After the start it would be too late, as the completion may already have stored
    // its own.
    m.download_result.store(0);
    m.download_started = SDL_GetTicks();
    log("season download start");
    // The completion runs on the download's thread.
    const bool started = firstrun_services().season_download([](bool ok, const std::string& message) {
        Module& done = module();
        {
            // The message goes in before the result is stored, so whoever sees a result other than
            // 0 finds the text that belongs to it. The lock is needed because the UI side reads
            // the string too.
            std::lock_guard lock(done.mutex);
            done.download_message = message;
        }
        done.download_result.store(ok ? 1 : 2);
    });
    // A refused start is reported just as a failed download is, with a message and result 2, so
    // the waiting screen needs no second way to learn of it. The completion's Module and this one
    // are the same object.
    if (!started) {
        {
            std::lock_guard lock(m.mutex);
            m.download_message = "A download is already running.";
        }
        m.download_result.store(2);
    }
    go_to(season_download);
}

// A build without a season server has nowhere to download the season
// from: its step says so from the start, with the way the season can still
// come in, and offers the 1999 game alone.
firstrun_ui::Screen season_screen() {
    // Marks the question as shown in this run, whichever of the two forms below is built.
    state().season_seen = true;
    if (!firstrun_services().season_server()) {
        firstrun_ui::Screen screen =
            base("The 2026 Season",
                 "Today's 32 teams, rosters, uniforms and team art come in a 2026 Season file (.qzpak). This build of "
                 "Velmor has no season server to download it from: add the file any time from Add-Ons.\n\nFor now, "
                 "play Ostrel Quarn 2000 exactly as it shipped in 1999, with widescreen, save states and the rest.");
        screen.actions.push_back(act("Play the 1999 Game", "1999", play_1999_game));
        return screen;
    }
    firstrun_ui::Screen screen =
        base("Add the 2026 season?",
             "Today's 32 teams, rosters, uniforms and team art, as a small download from the Velmor server.\n\nOr "
             "play Ostrel Quarn 2000 exactly as it shipped in 1999.\n\nEither way you get widescreen, save states "
             "and the rest. Add the season any time from Add-Ons.");
    screen.actions.push_back(act("Add It", "add-it", start_season_download));
    screen.actions.push_back(act("Just the 1999 Game", "1999", play_1999_game));
    // Coming back to the question puts the focus on the earlier answer: index 1 is the 1999 game,
    // and an unset choice (-1) or the season (0) gives index 0.
    screen.focus = state().season_choice == 1 ? 1 : 0;
    return screen;
}

firstrun_ui::Screen season_download_screen() {
    firstrun_ui::Screen screen =
        base("Getting the 2026 Season…", "One moment: the season is downloading and going in.");
    // Clears the back handler that base() may have set, so for the first ten seconds the screen
    // offers no way out of its own.
    screen.on_back = nullptr;
    // The unsigned difference stays right when the tick counter wraps. At 9999 ms there is no
    // button yet, at 10000 ms Cancel is there, provided the screen is built again by then.
    if (SDL_GetTicks() - module().download_started >= quiet_download_ms)
        screen.actions.push_back(act("Cancel", "cancel", [] {
            // Cancel only leaves a request for the next rebuild and marks the screen dirty; the
            // step isn't changed here and the download isn't told to stop.
            module().pending.store(pending_leave);
            set_dirty();
        }));
    return screen;
}

firstrun_ui::Screen season_failed_screen() {
    std::string message;
    {
        // Copied under the lock, so the screen is built from its own string while the download's
        // thread stays free to write.
        std::lock_guard lock(module().mutex);
        message = module().download_message;
    }
    firstrun_ui::Screen screen =
        base("No 2026 Season for now", message.empty() ? "The season couldn't be downloaded." : message);
    screen.actions.push_back(act("Try Again", "try-again", [] {
        // Goes back to the question and doesn't start a download itself; the player picks Add It
        // again there.
        state().step = season;
        set_dirty();
    }));
    screen.actions.push_back(act("Play the 1999 Game for Now", "1999-for-now", [] {
        choose_1999_game();
        // The step is put back to the question first, so next() runs from the same step as when
        // the 1999 game is chosen there directly.
        state().step = season;
        next();
    }));
    return screen;
}

firstrun_ui::Screen setup_screen() {
    // The wording follows the game chosen on the season step, so that choice has to be stored
    // before this screen is built.
    const std::string first = original_chosen()
                                  ? "The recommended setup plays the original game as it was, with hints the first "
                                    "time you reach each screen."
                                  : "The recommended setup plays great out of the box: the game's own controls, and "
                                    "hints the first time you reach each screen.";
    firstrun_ui::Screen screen =
        base("Set it up for you?", first + "\n\nCustomize opens the house rules (the receiver buttons, the play "
                                           "clock, realism and more) and every other setting; setup goes on when "
                                           "you close them.");
    screen.actions.push_back(act("Recommended", "recommended", [] {
        state().customize = false;
        next();
    }));
    screen.actions.push_back(act("Customize", "customize", [] {
        // Kept in the state so that returning here focuses the same button, and cleared again by
        // Recommended.
        state().customize = true;
        go_to(customize);
    }));
    screen.focus = state().customize ? 1 : 0;
    return screen;
}

firstrun_ui::Screen updates_screen() {
    State& s = state();
    const FirstRunServices& services = firstrun_services();
    s.updates_seen = true;
    // The stored settings are read once per run. The screen is built again many times, and reading
    // them each time would undo a box the player has just changed but not yet confirmed.
    if (!s.updates_loaded) {
        s.updates_loaded = true;
        s.crash_reports = crash_reports_on();
        // Until the question has been answered once, live_rosters keeps its default of true, so
        // the box starts ticked whatever the service says.
        if (flag("setup_updates_asked"))
            s.live_rosters = services.live_rosters_on();
    }
    // Rosters matter only with the season's content present and the 1999 game not chosen.
    const bool rosters_row = !original_chosen() && services.season_content();
    // Without the rosters' row the step holds the crash reports alone, and
    // is named after them.
    firstrun_ui::Screen screen =
        base(rosters_row ? "Updates and reports" : "Crash reports",
             rosters_row ? "Two choices. Change them any time in Settings." : "Change it any time in Settings.");
    if (rosters_row)
        screen.checks.push_back({"Keep rosters and uniforms up to date",
                                 "New lineups download in the background when the app starts, on Thursdays and "
                                 "Saturdays in season, and a newer 2026 Season (uniforms, art) goes in at the next "
                                 "start.",
                                 [] { return state().live_rosters; }, [](bool on) { state().live_rosters = on; }});
    screen.checks.push_back({"Send crash reports to the team",
                             "If the app crashes, a small report goes the next time you open it. No ROM, no files, "
                             "no name.",
                             [] { return state().crash_reports; }, [](bool on) { state().crash_reports = on; }});
    if (s.season_offline && rosters_row)
        screen.note = "You're offline. Rosters will update when you're connected.";
    // The row's presence is captured by value: the local is gone when the button is pressed, and
    // the answer must match the rows that were shown. The boxes change only the state; settings
    // are written here.
    screen.actions.push_back(act("Continue", "continue", [rosters_row] {
        const State& now = state();
        const FirstRunServices& services = firstrun_services();
        // Without the row the player was never asked, so the stored roster setting stays as it was
        // and the log says "n/a".
        if (rosters_row) {
            services.set_live_rosters(now.live_rosters);
            if (now.live_rosters)
                services.rosters_check_again();
        }
        set_crash_reports(now.crash_reports);
        set_flag("setup_updates_asked", true);
        // Drops the request to ask again, now that it has been answered.
        set_flag("setup_ask_updates", false);
        log("updates rosters=%s reports=%s", rosters_row ? (now.live_rosters ? "on" : "off") : "n/a",
            now.crash_reports ? "on" : "off");
        next();
    }));
    screen.actions.push_back(act("See What a Report Sends", "see-report", [] { go_to(report_view); }));
    return screen;
}

firstrun_ui::Screen report_view_screen() {
    bool sent = false;
    // The call also sets sent, which picks the title below, so it has to run before the screen is
    // made.
    std::vector<std::string> lines = crash_report_preview(sent);
    firstrun_ui::Screen screen =
        sent ? base("The last crash report sent", "Exactly what went, word for word.")
             : base("What a crash report sends",
                    "Nothing has been sent from here. This is what a report would hold, made from this run's log: "
                    "the app version, the device, the crash and the log's last lines, with your folders' names "
                    "taken out.");
    screen.list = std::move(lines);
    return screen;
}

firstrun_ui::Screen cloud_screen() {
    state().cloud_seen = true;
    firstrun_ui::Screen screen = base("Playing on multiple devices?",
                                      "Turn on Cloud Sync?\n\nYou can turn it on later in Settings → Saves. It syncs "
                                      "your Controller Pak and season saves, not save states.");
    screen.actions.push_back(act("Yes", "yes", [] {
        // The answer is recorded before the step changes, so the waiting step starts with it in
        // place.
        cloud_answer(cloud_yes);
        go_to(cloud_wait);
    }));
    screen.actions.push_back(act("No", "no", [] {
        cloud_answer(cloud_not_now);
        next();
    }));
    screen.actions.push_back(act("Don't Ask Again", "never", [] {
        cloud_answer(cloud_never);
        next();
    }));
    return screen;
}

} // namespace

// Returns nothing for a step that isn't a question, which lets the caller try another group of
// screens.
std::optional<firstrun_ui::Screen> question_screen(int32_t step) {
    switch (step) {
    case season:
        return season_screen();
    case season_download:
        return season_download_screen();
    case season_failed:
        return season_failed_screen();
    case setup:
        return setup_screen();
    case updates:
        return updates_screen();
    case report_view:
        return report_view_screen();
    case cloud:
        return cloud_screen();
    default:
        return std::nullopt;
    }
}

} // namespace quarn::firstrun
