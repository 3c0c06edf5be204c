/*
 * Drives the guided setup from one update function. Each update takes in what has happened since
 * the last, such as a pressed Settings row, a finished download, a picked ROM or a completed send,
 * and moves the step in the shared state. Requests and results wait as numbers in the shared
 * module and go back to 0 when taken, so that each is acted on once. Changes mark the state dirty,
 * and the redraw at the end of the update shows whichever step is then current. A Settings row
 * that opens a screen is followed across updates, so that the Settings can return when it closes.
 */
#include "setup_screens.hpp"

#include <setup/firstrun.hpp>
#include <setup/firstrun_services.hpp>

#include <saves/crash_reports.hpp>
#include <saves/reset_screens.hpp>
#include <saves/set_aside_games.hpp>

#include <divederirid/game_status.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/file.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

namespace quarn::firstrun {

namespace {

// Used twice: as the wait after the launcher is ready, and as the least time between two checks.
// The count below limits the starts, not the checks.
constexpr uint32_t watchdog_delay_ms = 3000;
constexpr uint32_t watchdog_most = 3;
constexpr uint32_t slow_download_ms = 10000;
constexpr uint32_t progress_poll_ms = 1000;
constexpr dideveui::ContextId no_launcher{0xFFFFFFFF};

// The numbers matter. 0 is not used because it means that no request waits, and the rows from
// `reset_data_row` to `set_aside_games_row` must stay together, since `carry_out` tests for them
// as a range.
enum Request : int32_t {
    builder_row = 1,
    main_menu_row = 2,
    crash_report_row = 3,
    change_rom_row = 4,
    engine_row = 5,
    export_row = 6,
    preview_back = 7,
    reset_data_row = 8,
    restore_backup_row = 9,
    pak_backups_row = 10,
    save_sync_row = 11,
    set_aside_games_row = 12,
};

void close_settings() {
    if (dideveui::config::get_config_modal() != nullptr)
        dideveui::config::close();
}

bool settings_shown() { return dideveui::is_context_shown(dideveui::config::get_config_context_id()); }

// The Settings take the launcher's place, as from its Settings row: the
// launcher, shown again while nothing else was, would show through the
// Settings' hint bar. Given back after a screen of theirs, they have the
// focus on the row that opened it.
enum class Focus { page_first, as_left };

void open_settings_on(const std::string& tab, Focus focus) {
    dideveui::update_game_mod_id(firstrun_services().mod_game_id());
    dideveui::config::set_tab(tab);
    const dideveui::ContextId launcher = dideveui::get_launcher_context_id();
    if (launcher != dideveui::ContextId{} && dideveui::is_context_shown(launcher))
        dideveui::hide_context(launcher);
    if (focus == Focus::as_left)
        dideveui::config::reopen();
    else
        dideveui::config::open();
}

// Another guided screen takes the setup's place.
void abandon_for(const char* screen) {
    if (state().step == idle)
        return;
    // The step's name has to be logged before the reset. The flag set after it keeps the watchdog
    // from starting the setup again over the screen that took its place.
    log("abandoned at=%s for %s", step_name(state().step), screen);
    reset_state();
    module().abandoned = true;
}

void show_report_preview() {
    bool sent = false;
    firstrun_ui::Screen screen;
    screen.title = "What a crash report sends";
    // This call also sets `sent`, which the body text below depends on, so the list has to be
    // filled first.
    screen.list = crash_report_preview(sent);
    screen.body = sent ? "The last report this device sent, word for word."
                       : "Nothing has been sent from here. This is what a report would hold, made from this run's log.";
    screen.on_back = [] {
        reset_state();
        firstrun_ui::hide();
        // Posts a request instead of opening the Settings from the callback; a later update opens
        // them on the general tab with the focus kept.
        firstrun_settings_row(preview_back);
    };
    firstrun_ui::show(screen);
}

// No answer leaves the game from its callback. They set `leave_requested`, which the next update
// takes.
void show_leave_prompt() {
    firstrun_ui::Screen screen;
    screen.title = "Leave this game?";
    screen.body = "Going to the main menu ends this game.";
    screen.show_back = false;
    screen.on_back = [] { firstrun_ui::hide(); };
    screen.actions.push_back({"Save and Leave", [] {
                                  firstrun_ui::hide();
                                  // Two outcomes to handle: when a save begins, its callback
                                  // decides, and a failed one keeps the player in the game. When
                                  // none begins, the callback can't be counted on, so the code
                                  // below leaves at once.
                                  const bool saving = firstrun_services().save_then([](bool saved) {
                                      if (saved)
                                          module().leave_requested.store(true);
                                      else
                                          firstrun_services().post_status(
                                              "Couldn't save the game here; leave again without saving");
                                  });
                                  if (!saving)
                                      module().leave_requested.store(true);
                              }});
    screen.actions.push_back({"Leave without Saving", [] {
                                  firstrun_ui::hide();
                                  firstrun_services().checkpoint_discard_on_quit();
                                  module().leave_requested.store(true);
                              }});
    screen.actions.push_back({"Cancel", [] { firstrun_ui::hide(); }});
    firstrun_ui::show(screen);
}

void carry_out(int32_t request) {
    // The range covers requests 8 to 12. Their Settings stay open for now, because the row may
    // turn out to have nothing to show; `follow_row_screen` closes them once a screen is up.
    // Changing the ROM and switching the engine leave the Settings open as well.
    const bool row_screen = request >= reset_data_row && request <= set_aside_games_row;
    if (row_screen) {
        module().row_screen = RowScreen::asked;
        // The tab is noted while the Settings are still up, so that they can come back on it.
        module().row_screen_tab = dideveui::config::shown_tab();
    } else if (request != change_rom_row && request != engine_row) {
        close_settings();
    }
    switch (request) {
    case builder_row:
        if (desktop_build())
            firstrun_start("settings-row", -1);
        break;
    case main_menu_row:
        if (divederirid::is_game_started())
            show_leave_prompt();
        else
            firstrun_services().show_launcher();
        break;
    case crash_report_row:
        reset_state();
        state().builder = true;
        state().step = report_view;
        // A history of just `idle` is the mark by which `rebuild` knows the preview opened from
        // the Settings from the same step reached within the setup.
        state().history = {idle};
        set_dirty();
        break;
    case change_rom_row:
        dideveui::file::open_rom_file_dialog([](bool chosen, const std::filesystem::path& path) {
            if (chosen)
                store_rom_with_status(path);
        });
        break;
    case engine_row:
        firstrun_services().switch_engine();
        break;
    case export_row:
        firstrun_start("export-row", cartridge);
        break;
    case preview_back:
        open_settings_on("general", Focus::as_left);
        break;
    case reset_data_row:
    case restore_backup_row:
        // The two rows share a screen: a request of 9 opens it for restoring, and 8 for resetting.
        // The running setup is dropped first so that it doesn't draw over it.
        abandon_for(request == reset_data_row ? "reset-data" : "restore-backup");
        reset_data_open(request == restore_backup_row);
        break;
    case pak_backups_row:
        abandon_for("pak-backups");
        pak_backups_open();
        break;
    case save_sync_row:
        abandon_for("save-sync");
        firstrun_services().save_sync_open();
        break;
    case set_aside_games_row:
        abandon_for("set-aside-games");
        set_aside_games_open();
        break;
    default:
        break;
    }
}

// A screen that a Settings row asks for takes the Settings' place when it
// shows, at the tick after the row's, and gives them back, on the row's
// tab and with the focus on the row, once it has gone: its Back, its
// Cancel and its result (whose toast then shows over them) end where the
// player pressed the row. A row with nothing to show (no backups yet)
// leaves the Settings where they are, under the word that says so; a
// screen that went on (a game picked up, which then takes the window)
// leaves them closed.
void follow_row_screen() {
    // Goes from none to asked to shown and back to none. It runs before new requests are carried
    // out, so a row pressed in this update is looked at in the next one, after its screen has had
    // time to show.
    Module& m = module();
    switch (m.row_screen) {
    case RowScreen::none:
        break;
    case RowScreen::asked:
        if (firstrun_ui::shown()) {
            close_settings();
            m.row_screen = RowScreen::shown;
        } else {
            m.row_screen = RowScreen::none;
        }
        break;
    case RowScreen::shown:
        if (firstrun_ui::shown())
            break;
        // Settings that are already open need no reopening. The row is forgotten either way, so
        // they are given back at most once.
        if (!settings_shown() && !firstrun_ui::went_on())
            open_settings_on(m.row_screen_tab, Focus::as_left);
        m.row_screen = RowScreen::none;
        break;
    }
}

void watchdog() {
    Module& m = module();
    // A ready time of 0 means that the launcher isn't up yet. A setup that was abandoned stays
    // closed.
    if (m.launcher_ready_at == 0 || m.abandoned || m.watchdog_fires >= watchdog_most)
        return;
    const uint32_t now = SDL_GetTicks();
    // Both tests subtract, so they still hold when the tick counter wraps. With the next check at
    // 5000 and the time at 4000, the signed difference is -1000 and the watchdog waits.
    if (now - m.launcher_ready_at < watchdog_delay_ms || static_cast<int32_t>(now - m.watchdog_next) < 0)
        return;
    // Set before asking whether the setup is needed, so that the question is asked at most every
    // three seconds even when the answer is no.
    m.watchdog_next = now + watchdog_delay_ms;
    if (state().step != idle || !decide())
        return;
    ++m.watchdog_fires;
    log("WARNING needed but not started after %u ms welcomed=%d rom=%s", now - m.launcher_ready_at, flag("welcomed"),
        rom_state(true).c_str());
    firstrun_start("watchdog", -1);
}

void take_download_result() {
    Module& m = module();
    State& s = state();
    // In any other step the result is left in place and taken later, once the setup is back at the
    // download or idle.
    if (m.download_result.load() == 0 || (s.step != season_download && s.step != idle))
        return;
    const int32_t result = m.download_result.exchange(0);
    std::string message;
    {
        // The message is a string shared under this lock; the copy lets the rest run without
        // holding it.
        std::lock_guard lock(m.mutex);
        message = m.download_message;
    }
    const bool ok = result == 1;
    log("season download %s %s", ok ? "ok" : "failed", ok ? "" : message.c_str());
    if (ok) {
        set_game(0);
        set_flag("setup_season_asked", true);
    }
    // When the setup was closed during the download, a success has still been recorded above, but
    // no screen is brought up for it.
    if (s.step != season_download)
        return;
    if (ok) {
        // `next` moves on from the current step, so the download counts as the season step having
        // been answered.
        s.step = season;
        next();
        return;
    }
    s.season_offline = message.find("reach") != std::string::npos;
    s.step = season_failed;
    set_dirty();
}

void take_rom_pick() {
    Module& m = module();
    State& s = state();
    // Taken before the step is looked at, unlike the download's result: a pick that arrives
    // outside the two ROM steps is dropped and can't surface later.
    const int32_t pick = m.rom_pick.exchange(0);
    if (pick == 0 || (s.step != rom && s.step != rom_bad))
        return;
    int32_t kind = 0;
    std::string message;
    {
        std::lock_guard lock(m.mutex);
        kind = m.rom_pick_kind;
        message = m.rom_pick_message;
    }
    if (pick == 1) {
        s.rom_rejections = 0;
        s.rom_ready = true;
        firstrun_services().stored_rom_changed();
        log("rom ready source=picked name=%s", firstrun_services().stored_rom_display_name().c_str());
        // A good pick on the rejection screen goes on from the ROM step too, just as a first pick
        // does.
        s.step = rom;
        next();
        return;
    }
    ++s.rom_rejections;
    log("rom rejected reason=%s", kind == 2 ? "damaged" : kind == 3 ? "unreadable" : "wrong-game");
    s.rom_message = message;
    // Adds the ROM step for Back to return to. A second rejection happens on the rejection screen
    // itself, so it adds nothing and Back needs one press however many files were refused.
    if (s.step == rom && (s.history.empty() || s.history.back() != rom))
        s.history.push_back(rom);
    s.step = rom_bad;
    set_dirty();
}

// Both waits have to tell a screen that hasn't opened yet from one that has closed. They note
// having seen it open, and move on only when it is gone after that.
void wait_for_screens() {
    Module& m = module();
    State& s = state();
    if (s.step == cloud_wait) {
        if (firstrun_services().save_sync_showing()) {
            m.cloud_screen_seen_open = true;
        } else if (m.cloud_screen_seen_open) {
            m.cloud_screen_seen_open = false;
            s.step = cloud;
            next();
        }
    }
    if (s.step == customize) {
        if (settings_shown()) {
            m.settings_seen_open = true;
        } else if (m.settings_seen_open || m.dirty.load()) {
            // While the state is dirty, `rebuild` has yet to open the Settings. A note left from
            // an earlier visit is then cleared without moving on, or the step would end before its
            // page was shown.
            m.settings_seen_open = false;
            if (!m.dirty.load()) {
                s.step = setup;
                next();
            }
        }
    }
}

void watch_send() {
    Module& m = module();
    State& s = state();
    if (s.step != sending)
        return;
    const DeviceSending& devices = firstrun_services().devices;
    const uint32_t now = SDL_GetTicks();
    // Asks for the progress at most once a second and redraws only when it has changed.
    if (s.target == playstation && now - m.progress_checked >= progress_poll_ms) {
        m.progress_checked = now;
        if (devices.progress() != s.send_progress)
            set_dirty();
    }
    const int32_t send_state = devices.state();
    // 2 is a finished send and 3 a failed one; any other state means it is still under way.
    if (send_state != 2 && send_state != 3)
        return;
    const bool ok = send_state == 2;
    s.send_message = devices.message();
    // The device's problem is asked for only after a failed USB send to Android. Otherwise the
    // field is emptied, so that an earlier problem isn't shown again.
    s.send_problem = !ok && s.device_kind == android_usb && s.target != playstation ? devices.problem() : "";
    log("send %s target=%s%s%s %s", ok ? "ok" : "failed", sent_target_word(),
        s.send_problem.empty() ? "" : " problem=", s.send_problem.c_str(), s.send_message.c_str());
    if (!ok) {
        s.step = send_failed;
        set_dirty();
        return;
    }
    // Goes back to the page of the device that was sent to, so that `next` continues from there.
    if (s.target == playstation)
        s.step = ps5;
    else
        s.step = s.device_kind == android_usb || s.device_kind == android_file ? android : iphone;
    next();
}

void take_export_result() {
    Module& m = module();
    // An open prompt holds the result back: it stays stored, and a later update takes it once the
    // prompt has closed.
    if (state().step != export_wait || m.export_result.load() == 0 || dideveui::is_prompt_open())
        return;
    m.export_result.store(0);
    state().step = export_rom;
    next();
}

void leave_run() {
    Module& m = module();
    State& s = state();
    log("abandoned at=%s", step_name(s.step));
    // Leaving at the cloud question counts as answering it with not now.
    if (s.step == cloud)
        cloud_answer(cloud_not_now);
    firstrun_services().export_screen_close();
    firstrun_ui::hide();
    // Worked out before the reset, which clears the state it reads.
    const bool back_to_menu = s.export_no_game && divederirid::is_game_started();
    reset_state();
    m.abandoned = true;
    if (back_to_menu) {
        firstrun_services().checkpoint_discard_on_quit();
        firstrun_services().leave_to_main_menu();
    } else if (!divederirid::is_game_started() && dideveui::get_launcher_context_id() != no_launcher) {
        firstrun_services().show_launcher();
    }
}

void finish_run() {
    Module& m = module();
    State& s = state();
    set_flag("welcomed", true);
    set_flag("setup_ask_updates", false);
    cloud_record_current_version();
    m.cloud_moment_cached = -1;
    // Logged before the reset, while the choices are still there to read.
    log("done target=%s welcomed=1 game=%s setup=%s", m.pending_target.c_str(), original_chosen() ? "original" : "new",
        s.customize ? "customize" : "recommended");
    firstrun_ui::hide();
    const bool export_from_menu = s.export_no_game;
    reset_state();
    const FirstRunServices& services = firstrun_services();
    // The first match decides where the player ends up: an export begun from the menu leaves its
    // game, the computer target starts one if the ROM is valid, and otherwise the launcher shows.
    // With a game already running and neither of the first two, it simply goes on.
    if (m.pending_target == "export" && export_from_menu && divederirid::is_game_started()) {
        log("export done: back to the launcher");
        services.checkpoint_discard_on_quit();
        services.leave_to_main_menu();
    } else if (m.pending_target == "computer" && !divederirid::is_game_started() && services.rom_valid()) {
        services.start_game();
    } else if (!divederirid::is_game_started() && dideveui::get_launcher_context_id() != no_launcher) {
        services.show_launcher();
    }
}

void rebuild() {
    Module& m = module();
    // Clears the mark before drawing, so a change made while a screen is being built asks for
    // another redraw. Leaving and finishing also wait for the mark, so whoever sets `pending` must
    // set it too.
    if (!m.dirty.exchange(false))
        return;
    const int32_t pending = m.pending.exchange(pending_none);
    if (pending == pending_leave) {
        leave_run();
        return;
    }
    if (pending == pending_finish) {
        finish_run();
        return;
    }
    State& s = state();
    if (s.step == idle) {
        firstrun_ui::hide();
    } else if (s.step == customize) {
        firstrun_ui::hide();
        log("asked customize");
        open_settings_on("rules", Focus::page_first);
    } else if (s.step == report_view && s.history == std::vector<int32_t>{idle}) {
        show_report_preview();
    } else if (s.step == cloud_wait) {
        // A redraw during the wait must not open the sync screen a second time.
        if (!firstrun_services().save_sync_showing()) {
            log("asked cloud-sync screen");
            firstrun_services().save_sync_open_cloud();
        }
    } else {
        show_step();
    }
}

} // namespace

} // namespace quarn::firstrun

// Only stores the number for the next update. There is one slot, so a second request before that
// update replaces the first.
void quarn::firstrun_settings_row(int code) { firstrun::module().settings_request.store(code); }

bool quarn::firstrun_export_finished(bool ok, const std::string& path, const std::string& detail) {
    using namespace firstrun;
    State& s = state();
    // False tells the caller that the setup wasn't waiting for this export, and nothing has been
    // stored.
    if (s.step != export_wait)
        return false;
    s.export_ok = ok;
    s.export_path = path;
    s.export_detail = detail;
    // The kind is used only in the log line; the first word found in the path decides.
    const char* kind = path.find("Lite") != std::string::npos       ? "lite"
                       : path.find("Full") != std::string::npos     ? "full"
                       : path.find("Original") != std::string::npos ? "original"
                                                                    : "custom";
    log("export %s kind=%s", ok ? "ok" : "failed", kind);
    // Stored after the path and detail, because `take_export_result` moves on as soon as this
    // isn't 0. It treats 1 and 2 alike; success is read from `export_ok`.
    module().export_result.store(ok ? 1 : 2);
    return true;
}

void quarn::builder_update() {
    using namespace firstrun;
    Module& m = module();
    // The screens settle and run their own updates first, so that the checks below see whether
    // they are shown as of this update.
    firstrun_ui::settle();
    reset_data_update();
    pak_backups_update();
    set_aside_games_update();
    firstrun_services().save_sync_update();
    follow_row_screen();
    if (const int32_t request = m.settings_request.exchange(0); request != 0)
        carry_out(request);
    // Leaving ends the update here: neither the results nor the redraw below are handled in it.
    if (m.leave_requested.exchange(false)) {
        log("main menu: leaving the game");
        firstrun_services().leave_to_main_menu();
        return;
    }
    watchdog();
    take_download_result();
    if (state().step == season_download) {
        const uint32_t waited = SDL_GetTicks() - m.download_started;
        // The download page is redrawn when the wait reaches ten seconds. The 100 ms window keeps
        // the updates after it from marking the page dirty for the rest of the download.
        if (waited >= slow_download_ms && waited < slow_download_ms + 100)
            set_dirty();
    }
    take_rom_pick();
    wait_for_screens();
    watch_send();
    take_export_result();
    // Last, so that a step changed by any of the checks above is drawn in the same update.
    rebuild();
}
