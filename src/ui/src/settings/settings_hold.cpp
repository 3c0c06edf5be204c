/*
 * Holds the game still while Settings is open, yet lets it run a few frames when a change should
 * show in the picture. On the UI side, settings_hold_update checks the conditions and
 * settings_hold_tick starts, steps or releases the hold. On the game's side, settings_hold_pass
 * says whether to park, settings_hold_keep whether to stay parked, and settings_hold_held records
 * both ends. The sides share the atomics below. A redraw saves the moment once per hold, then
 * loads it again for later changes, so that they start from the same point.
 */
#include <ui/services.hpp>
#include <ui/settings.hpp>
#include <ui/settings_hold.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/renderer.hpp>
#include <saves/savestate.hpp>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quarn {
namespace {

// The game runs on when the UI has not ticked for this long: a stalled UI
// or one gone to the background must not leave the game parked for good.
constexpr int64_t ui_seen_window_ms = 750;
// A kept moment that is not saved or loaded within this time is given up.
constexpr int64_t mark_answer_ms = 800;
// After the game ran again, save states still treat these seconds as
// settling, like the warm-up after a load.
constexpr int64_t settling_ms = 3000;
constexpr int default_redraw_passes = 14;
constexpr int lean_memory_floor_mb = 800;
// Request, status and cancel calls have to use this same name to mean the same kept moment.
constexpr const char* mark_name = "settings";

// The path is none, saving, kept, then loading and back to kept for each redraw. A failed save or
// load leads to given_up, which lasts until the hold is released.
enum MarkState { mark_none, mark_saving, mark_kept, mark_loading, mark_given_up };
enum MarkKind { mark_save = 1, mark_load = 2 };
enum MarkStatus { status_saved = 1, status_loaded = 2 };

// want is the UI's wish for a hold, while holding is the game's report that it is parked; they
// differ for a while at both ends of a hold.
std::atomic<bool> want{false};
std::atomic<bool> holding{false};
// Frames still to run for a redraw: set by the UI thread, counted down in settings_hold_pass.
std::atomic<int> run_passes{0};
std::atomic<int64_t> ui_seen_ms{0};
std::atomic<int64_t> let_go_ms{0};

// The game thread's.
int64_t since = 0;

// The UI thread's.
int mark_state = mark_none;
int64_t mark_asked_ms = 0;
bool redraw_pending = false;
bool have_graphics = false;
divederirid::renderer::GraphicsConfig last_graphics;

int redraw_passes() {
    static const int passes = [] {
        const char* text = std::getenv("QUARN_SETTINGS_HOLD_PASSES");
        // atoi gives 0 for text that is not a number, so "abc" and "-3" both fall back to the
        // default, while "20" gives 20 passes.
        const int value = text != nullptr ? std::atoi(text) : 0;
        return value > 0 ? value : default_redraw_passes;
    }();
    return passes;
}

// A field left out of this comparison can change without asking for a redraw, so a new renderer
// option that alters the picture belongs here too.
bool same_graphics(const divederirid::renderer::GraphicsConfig& a, const divederirid::renderer::GraphicsConfig& b) {
    return a.developer_mode == b.developer_mode && a.res_option == b.res_option && a.wm_option == b.wm_option &&
           a.hr_option == b.hr_option && a.api_option == b.api_option && a.ar_option == b.ar_option &&
           a.msaa_option == b.msaa_option && a.rr_option == b.rr_option && a.hpfb_option == b.hpfb_option &&
           a.rr_manual_value == b.rr_manual_value && a.ds_option == b.ds_option;
}

bool settings_shown() {
    try {
        return dideveui::is_context_shown(dideveui::config::get_config_context_id());
    } catch (...) {
        // Asking for the id throws while the modal is not built yet, which counts as not shown.
        return false;
    }
}

bool wantable() {
    return settings_freeze_on.load() && divederirid::is_game_started() && product_ui_services().game_frames() != 0 &&
           !product_ui_services().replay_is_open() && !quarn_app_in_background();
}

bool ui_seen_lately() {
    return settings_hold_now_ms() - ui_seen_ms.load() <= ui_seen_window_ms && !quarn_app_in_background();
}

void start_hold() {
    want = true;
    run_passes = 0;
    mark_state = mark_none;
    redraw_pending = false;
    quarn_savestate_quiet(true);
    std::printf("[settings] hold: Settings up, the game holds%s\n",
                settings_redraw_possible() ? "" : " (no live redraw here)");
}

void release_hold(bool still_shown) {
    // Only a request still in flight needs cancelling; a moment already kept is simply forgotten
    // here.
    if (mark_state == mark_saving || mark_state == mark_loading)
        quarn_savestate_mark_cancel(mark_name);
    want = false;
    run_passes = 0;
    mark_state = mark_none;
    redraw_pending = false;
    quarn_savestate_quiet(false);
    std::printf("[settings] hold: %s, the game carries on\n", still_shown ? "no longer wanted" : "Settings closed");
}

// Whether the mark request in flight was answered with `done`. A refusal,
// or no answer within its time, cancels the request and gives the moment up
// for the rest of this hold; the log line then names the reason.
void await_mark(int32_t done, int64_t now, const char* given_up_line) {
    // The given_up_line is a printf format and needs exactly one %s. With a request made at 1000
    // ms and no answer, 1800 still waits and 1801 gives up as too slow; a negative status is a
    // refusal and gives up at once.
    const int32_t status = quarn_savestate_mark_status(mark_name);
    if (status == done) {
        mark_state = mark_kept;
        return;
    }
    if (status >= 0 && now - mark_asked_ms <= mark_answer_ms)
        return;
    quarn_savestate_mark_cancel(mark_name);
    run_passes = 0;
    mark_state = mark_given_up;
    std::printf(given_up_line, status < 0 ? "refused" : "too slow");
}

void step_kept_moment(int64_t now) {
    switch (mark_state) {
    case mark_none:
        if (!redraw_pending)
            return;
        if (!settings_redraw_possible()) {
            redraw_pending = false;
            return;
        }
        // redraw_pending stays set, so the next tick tries again. It also stays set through the
        // save, which is what makes mark_kept go on to the load.
        if (quarn_savestate_busy())
            return;
        quarn_savestate_mark(mark_save, mark_name);
        mark_state = mark_saving;
        mark_asked_ms = now;
        return;
    case mark_saving:
        await_mark(status_saved, now,
                   "[settings] hold: this moment can't be kept (%s): changes show once Settings closes\n");
        if (mark_state == mark_kept)
            std::printf("[settings] hold: this moment kept for redraws (%lld ms)\n",
                        static_cast<long long>(now - mark_asked_ms));
        return;
    case mark_kept:
        // The load waits until the game is parked, so the frames of an earlier redraw have been
        // used up first.
        if (!redraw_pending || !holding.load() || quarn_savestate_busy())
            return;
        // Cleared before the load, so a change made while it is under way raises the flag again
        // and gets its own redraw.
        redraw_pending = false;
        run_passes = redraw_passes();
        quarn_savestate_mark(mark_load, mark_name);
        mark_state = mark_loading;
        mark_asked_ms = now;
        return;
    case mark_loading:
        await_mark(status_loaded, now, "[settings] hold: the moment didn't load (%s): no more redraws this time\n");
        return;
    default:
        redraw_pending = false;
        return;
    }
}

} // namespace

int64_t settings_hold_now_ms() {
    // The steady clock does not jump when the system time is changed, which keeps the differences
    // between these times valid.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool settings_redraw_possible() {
    static const bool ok = std::getenv("QUARN_LEAN") == nullptr || SDL_GetSystemRAM() >= lean_memory_floor_mb;
    return ok;
}

void settings_hold_redraw() { redraw_pending = true; }

void settings_hold_tick(int64_t now, bool shown, bool may_hold) {
    // Stamped even when there is nothing to hold, because the game's side takes an old stamp as a
    // stalled UI and runs on.
    ui_seen_ms = now;
    if (!shown || !may_hold) {
        if (want.load())
            release_hold(shown);
        return;
    }
    if (!want.load()) {
        start_hold();
        return;
    }
    step_kept_moment(now);
}

void settings_hold_update() {
    const int64_t now = settings_hold_now_ms();
    const bool shown = settings_shown();
    const bool may_hold = wantable();

    const divederirid::renderer::GraphicsConfig graphics = divederirid::renderer::get_graphics_config();
    // The first call has nothing to compare with. Outside a hold a change is just remembered, so
    // it does not cause a redraw when Settings opens later.
    if (have_graphics && !same_graphics(graphics, last_graphics) && want.load())
        redraw_pending = true;
    last_graphics = graphics;
    have_graphics = true;

    settings_hold_tick(now, shown, may_hold);
}

bool settings_hold_pass() {
    if (!want.load() || quarn_savestate_busy())
        return false;
    int passes = run_passes.load();
    // Each frame that runs while passes are left is one redraw pass.
    while (passes > 0) {
        // A failed exchange reloads passes, so a reset to 0 from the UI thread ends the loop. With
        // 14 passes, 14 calls return false and let a frame run; the next one can park again.
        if (run_passes.compare_exchange_weak(passes, passes - 1))
            return false;
    }
    return ui_seen_lately();
}

// Unlike settings_hold_pass this uses up no pass, so it can be asked repeatedly while parked.
bool settings_hold_keep() {
    return want.load() && !quarn_savestate_busy() && run_passes.load() == 0 && ui_seen_lately();
}

void settings_hold_held(bool parked) {
    const int64_t now = settings_hold_now_ms();
    if (parked) {
        holding = true;
        product_ui_services().replay_keep_presenting(true);
        since = now;
        return;
    }
    // An open replay needs presenting to go on, so the flag is left alone for it.
    if (!product_ui_services().replay_is_open())
        product_ui_services().replay_keep_presenting(false);
    holding = false;
    let_go_ms = now;
    const char* reason = !want.load()             ? ""
                         : quarn_savestate_busy() ? " (a save or load)"
                         : run_passes.load() > 0  ? " (a redraw)"
                                                  : " (the UI or the background)";
    std::printf("[settings] hold: the game ran again after %lld ms held%s\n", static_cast<long long>(now - since),
                reason);
}

} // namespace quarn

// Either flag is enough: this covers a hold that is wanted but not parked yet, and one released
// while the game is still parked.
extern "C" bool quarn_settings_holding() { return quarn::holding.load() || quarn::want.load(); }

extern "C" bool quarn_settings_hold_settling() {
    if (quarn::want.load())
        return true;
    const int64_t let_go = quarn::let_go_ms.load();
    // 0 means that the game was not let go yet. If it was let go at 10000 ms, this is true up to
    // 12999 and false from 13000.
    return let_go != 0 && quarn::settings_hold_now_ms() - let_go < quarn::settling_ms;
}
