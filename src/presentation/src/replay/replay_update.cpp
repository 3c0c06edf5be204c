/*
 * Carries the replay screen through its three states, closed, stopping and showing, one step for
 * each update(). Opening raises a gate request and waits in stopping until replay_gated says the
 * game holds still; only then is the frame list built and shown. Closing, or a wait that runs out,
 * goes through let_the_game_go(), which takes the requests back. Requests arrive as atomic flags
 * that the state functions consume, while results leave through the ring's words and the installed
 * neighbours. update_keeping() runs ahead of the state step in each update and decides whether
 * frames are recorded.
 */
#include "replay_ring.hpp"

#include <presentation/replay_export.hpp>
#include <presentation/replay_screen_state.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace quarn {

std::atomic<int32_t> replay_phase{0};
std::atomic<bool> replay_play_live{false};
std::atomic<int32_t> replay_snaps{0};
std::atomic<bool> replay_gate_request{false};
std::atomic<bool> replay_gated{false};
std::atomic<bool> replay_input_held{false};
std::atomic<bool> replay_pause_menu{false};

} // namespace quarn

namespace quarn::replay {

std::atomic<int32_t> screen{0};
std::atomic<bool> screen_up{false};
std::atomic<bool> want_open{false};
std::atomic<bool> want_close{false};
std::atomic<bool> want_save{false};
std::atomic<bool> saving{false};
std::atomic<int32_t> save_percent{0};

namespace {

constexpr uint32_t keeping_every_ms = 50;
// Fewer ring frames than this are nothing worth showing.
constexpr int least_frames = 8;
constexpr auto hold_wait = std::chrono::seconds(1);
constexpr float default_fps_floor = 26;

Neighbours installed;

// What lasts between updates. An empty keeping means that no tier has been chosen yet, so a fresh
// Run makes the next update choose again.
struct Run {
    std::optional<Keeping> keeping;
    int ram_mb = 0;
    bool have_kept = false;
    uint32_t last_keeping_ms = 0;
    bool enabled = false;
    std::chrono::steady_clock::time_point stopping_since;
    int32_t ds_mode_at_open = 0;
    Showing shown;
};

Run run;
// Input from other threads reaches it at any time, so it is never replaced.
Playback screen_playback;

bool environment_set(const char* name) { return std::getenv(name) != nullptr; }

float fps_floor() {
    const char* value = std::getenv("QUARN_REPLAY_FPS_FLOOR");
    // Text that isn't a number makes strtof return 0, which then becomes the floor in place of the
    // default.
    return value == nullptr ? default_fps_floor : std::strtof(value, nullptr);
}

// The ring's size words and the interval are set together from one tier, before keeping exists and
// so before update_keeping() can switch recording on.
void choose_tier_once() {
    if (run.keeping)
        return;
    run.ram_mb = installed.ram_mb();
    const Tier& chosen = tier(choose_tier(run.ram_mb, std::getenv("QUARN_REPLAY_TIER")));
    quarn_replay_width = chosen.width;
    quarn_replay_height = chosen.height;
    quarn_replay_length = chosen.frames;
    quarn_replay_interval_ms = chosen.interval_ms;
    run.keeping.emplace(chosen.interval_ms, fps_floor());
    std::fprintf(stderr, "[replay] %s: %d frames at %dx%d, one every %d ms (%d MB of RAM here)\n", chosen.name,
                 chosen.frames, chosen.width, chosen.height, chosen.interval_ms, run.ram_mb);
}

void update_keeping() {
    const uint32_t now = installed.ticks_ms();
    // The unsigned difference survives a wrap of the tick counter: 20 minus 4294967290 is 26,
    // still below 50. have_kept lets the first step through whatever the counter says.
    if (!installed.game_started() || (run.have_kept && now - run.last_keeping_ms < keeping_every_ms))
        return;
    run.have_kept = true;
    run.last_keeping_ms = now;
    KeepingInput input;
    input.now_ms = now;
    input.steady_now = installed.steady_now();
    input.option_on = installed.option_on();
    input.ram_mb = run.ram_mb;
    input.phase = replay_phase;
    input.play_live = replay_play_live;
    input.snaps = replay_snaps;
    input.play_select_on_screen = installed.play_select_on_screen();
    input.pause_menu = replay_pause_menu;
    input.screen_closed = screen == static_cast<int32_t>(Screen::closed);
    input.fps = installed.fps_last_second();
    const KeepingOutput output = run.keeping->step(input);
    run.enabled = output.enabled;
    // The word is only raised here, so a later step that asks for no mark doesn't withdraw one
    // that is still waiting.
    if (output.mark_next)
        quarn_replay_mark_next = 1;
    quarn_replay_interval_ms = output.interval_ms;
    quarn_replay_enabled = output.enabled ? 1 : 0;
    quarn_replay_capture_on = output.capture_on ? 1 : 0;
}

void let_the_game_go() {
    quarn_replay_keep_presenting(false);
    replay_input_held = false;
    replay_gate_request = false;
    screen_up = false;
    screen = static_cast<int32_t>(Screen::closed);
}

void serve_closed() {
    // A close or save left over from an earlier showing must not act on the next one.
    want_close = false;
    want_save = false;
    // The exchange uses up the request even when a check below refuses it, so the player has to
    // ask again.
    if (!want_open.exchange(false))
        return;
    if (quarn_replay_count() < least_frames) {
        // The option lives on the Rules tab of Settings.
        installed.post_status(run.enabled ? "Replay: nothing to show yet" : "Replay: off (Settings, Rules)");
        return;
    }
    // serve_showing() closes without looking at saving, so a save can outlast the screen it was
    // started from.
    if (saving) {
        installed.post_status("Replay: still saving the last one");
        return;
    }
    if (installed.ui_capturing_input() || replay_phase != match_phase)
        return;
    // update_keeping() has already written this word in this update and may not run again for 50
    // ms, so recording is stopped here at once.
    quarn_replay_capture_on = 0;
    quarn_replay_keep_presenting(true);
    screen_up = true;
    replay_input_held = true;
    replay_gate_request = true;
    run.stopping_since = installed.steady_now();
    screen = static_cast<int32_t>(Screen::stopping);
}

bool read_ring_frame(int32_t index, float& aspect, int32_t& ring_ms, bool& mark) {
    int ms = 0;
    int marked = 0;
    if (quarn_replay_frame_info(index, &aspect, &ms, &marked) == 0)
        return false;
    ring_ms = ms;
    mark = marked != 0;
    return true;
}

// In two-screen mode the replayed frame decides how the screens share it.
int32_t ds_mode_for(int32_t frame) {
    if (quarn_replay_frame_tall(frame) != 0)
        return 1;
    // Modes 2 and 3 differ by which screen is on top; a tall frame gets mode 1 whatever that
    // setting says.
    return quarn_ds_second_on_top != 0 ? 3 : 2;
}

void open_showing() {
    run.shown.list = build_frame_list(quarn_replay_count(), read_ring_frame);
    const FrameList& list = run.shown.list;
    // open() picks the first frame from the list just built. The frame and the two-screen mode are
    // then published ahead of quarn_replay_show, so that showing doesn't begin on a stale frame.
    screen_playback.open(run.shown.list, run.shown.playhead, installed.steady_now());
    const int32_t frame = screen_playback.frame;
    installed.show_screen();
    quarn_replay_frame = frame;
    // Kept for serve_showing() to put back on closing. Zero means two-screen mode was off, and
    // then the mode is left alone throughout.
    run.ds_mode_at_open = quarn_ds_mode;
    if (run.ds_mode_at_open != 0)
        quarn_ds_mode = ds_mode_for(frame);
    quarn_replay_show = 1;
    installed.set_mute(true);
    std::fprintf(stderr, "[replay] open: %zu frames, %zu plays, from frame %d\n", list.frames.size(),
                 list.marks.size() + 1, list.play_from);
    if (environment_set("QUARN_REPLAY_TRACE")) {
        std::string starts;
        for (const int32_t mark : list.marks)
            starts += " " + std::to_string(mark) + "@" + std::to_string(list.frames[static_cast<size_t>(mark)].ms);
        std::fprintf(stderr, "[replay] plays start at frames:%s; the last frame at %d ms\n", starts.c_str(),
                     list.frames.empty() ? 0 : list.frames.back().ms);
    }
    screen = static_cast<int32_t>(Screen::showing);
}

void serve_stopping() {
    // A second open request during the wait is dropped. A close request stays pending and is
    // honoured on the first update in the showing state.
    want_open = false;
    if (replay_gated) {
        open_showing();
        return;
    }
    if (installed.steady_now() - run.stopping_since <= hold_wait)
        return;
    // The game reaches the top of its frame only between frames; a long
    // load keeps it from holding.
    std::fprintf(stderr, "[replay] the game didn't stop\n");
    installed.post_status("Replay: not while it's loading");
    let_the_game_go();
}

void serve_showing() {
    want_open = false;
    // This runs ahead of the close check because serve_closed() clears want_save, which would lose
    // a save asked for together with a close.
    start_export_when_asked();
    if (!want_close.exchange(false)) {
        const int32_t frame = screen_playback.tick(run.shown.list, run.shown.playhead, installed.steady_now());
        quarn_replay_frame = frame;
        if (run.ds_mode_at_open != 0)
            quarn_ds_mode = ds_mode_for(frame);
        installed.tick_screen();
        return;
    }
    // The teardown mirrors open_showing(): screen, show word, two-screen mode and sound go back
    // before the game is let go.
    installed.hide_screen();
    quarn_replay_show = 0;
    if (run.ds_mode_at_open != 0)
        quarn_ds_mode = run.ds_mode_at_open;
    installed.set_mute(false);
    std::fprintf(stderr, "[replay] closed\n");
    let_the_game_go();
}

} // namespace

// This has to happen before the first update(), which calls through these entries without checking
// them.
void set_neighbours(const Neighbours& neighbours) { installed = neighbours; }
const Neighbours& neighbours() { return installed; }
Showing& showing() { return run.shown; }
Playback& playback() { return screen_playback; }

void update() {
    choose_tier_once();
    update_keeping();
    // The state is read once, so a change made by one of these functions takes effect on the next
    // update.
    switch (static_cast<Screen>(screen.load())) {
    case Screen::closed:
        serve_closed();
        break;
    case Screen::stopping:
        serve_stopping();
        break;
    case Screen::showing:
        serve_showing();
        break;
    }
}

// The installed neighbours and screen_playback stay as they are, and so do replay_phase,
// replay_play_live, replay_snaps and replay_pause_menu; a test that depends on those sets them
// itself.
void reset_for_test() {
    run = Run{};
    screen = 0;
    screen_up = false;
    want_open = false;
    want_close = false;
    want_save = false;
    saving = false;
    replay_gate_request = false;
    replay_gated = false;
    replay_input_held = false;
    for (std::atomic<int32_t>* published : {&quarn_replay_enabled, &quarn_replay_capture_on, &quarn_replay_hold,
                                            &quarn_replay_show, &quarn_replay_frame, &quarn_replay_mark_next})
        *published = 0;
}

} // namespace quarn::replay
