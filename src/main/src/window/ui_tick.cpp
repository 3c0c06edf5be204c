/*
 * Runs one pass of the UI's regular work. update_gfx pumps the input events first, then runs the
 * prompts and the party timer, then a group of updates held to one run per 50 ms, and after these
 * the status line and the updates that need the window. Status texts and notices are taken from
 * their sources and shown here, the notice last.
 */
#include <quarn/content_services.hpp>
#include <quarn/device_services.hpp>
#include <quarn/firstrun_services.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/install_expiry.hpp>
#include <quarn/notices.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/ui_services.hpp>
#include <quarn/ui_tick.hpp>

#include <crew/crew_update.hpp>
#include <crew/season_pregame.hpp>

#include <dideveinput/input_events.hpp>

#include <SDL.h>

#include <cstdlib>

// SDL tick from which party_update counts its delay; 0 means nothing is waiting.
std::atomic<uint32_t> quarn::party_started_at{0};

namespace {

constexpr uint32_t throttled_period_ms = 50;
constexpr uint32_t party_settings_delay_ms = 2500;

uint32_t last = 0;
// -1 until show_notice has read the environment, then 0 or 1.
int quiet_notices = -1;

// A status shows over the launcher and the setup as over the game: what a
// press there did (an export with nothing to export, the logs saved) is
// said nowhere else.
void show_status_line() {
    const std::string status = quarn::take_status();
    if (!status.empty()) {
        quarn::toast_show(status);
    }
    // Hold codes: 1 holds the toast, 3 withdraws it, 0 changes nothing and other values end the
    // hold. The new text is shown first, so a hold taken in the same pass follows it.
    const int hold = quarn::take_status_hold();
    if (hold == 1) {
        quarn::toast_hold(true);
    } else if (hold == 3) {
        quarn::toast_withdraw();
    } else if (hold != 0) {
        quarn::toast_hold(false);
    }
    quarn::toast_update();
}

void show_notice() {
    const std::string notice = quarn::take_notice();
    if (quiet_notices < 0) {
        // Being set is enough: an empty value or "0" silences notices too. The notice has been
        // taken by then, so it is passed over.
        quiet_notices = std::getenv("QUARN_QUIET_NOTICES") != nullptr ? 1 : 0;
    }
    if (!notice.empty() && quiet_notices == 0) {
        dideveui::show_message(notice);
    }
}

} // namespace

void quarn::party_update() {
    const uint32_t started = party_started_at.load();
    // Unsigned difference: right across the tick counter's wrap.
    if (started == 0 || SDL_GetTicks() - started < party_settings_delay_ms) {
        return;
    }
    // Cleared before the settings open, so one start opens them once. With a start at 10000 the
    // tick at 12499 still returns and the one at 12500 gets here.
    party_started_at = 0;
    dideveui::config::open();
    dideveui::config::set_tab("players");
}

// The step names are what the diagnostics show for a UI thread that hangs:
// each is recorded before its step runs.
void update_gfx(void*) {
    SDL_Window* window = quarn::app_window();
    quarn::ui_tick();
    quarn::ui_step("events (SDL pump)");
    dideveinput::handle_events();
    quarn::ui_step("controllers");
    quarn::controllers_update();
    quarn::ui_step("checkpoint prompt");
    quarn::checkpoint_startup_prompt();
    quarn::ui_step("savestate prompt");
    quarn::savestate_startup_prompt();
    quarn::ui_step("party");
    quarn::party_update();

    const uint32_t now = SDL_GetTicks();
    // After a run at 1000 a tick at 1049 skips the group and one at 1050 runs it. A late tick runs
    // it once, without catching up.
    if (now - last >= throttled_period_ms) {
        last = now;
        quarn::ui_step("hints, builder, export, rosters");
        quarn::hints_update();
        quarn::install_expiry_update();
        quarn::builder_update();
        quarn::export_update();
        quarn::rosters_update();
        quarn::crew_update();
        quarn::season_pregame_update();
    }

    quarn::ui_step("toasts, replay, screens");
    quarn::party_tab_refresh();
    show_status_line();
    quarn::replay_update();
    quarn::settings_hold_update();
    quarn::touch_controls_update(window);
    quarn::fps_update();
    quarn::ds_update(window);
    quarn::stylus_update(window);
    quarn::tall_view_update(window);
    quarn::widescreen_update(window);
    quarn::receiver_targets_update(window);
    quarn::window_size_update(window);
    quarn::ds_stack_apply(window);

    quarn::ui_step("notice");
    show_notice();
    quarn::ui_step("between ticks (the runtime's loop)");
}
