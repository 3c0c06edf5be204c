// The UI tick's two-screen step: taps, the touch layer, the mode's on and
// off, the layout of this moment, the live state and the drive log, the
// companion panel, and the quality limits.
#include <presentation/ds_drive_log.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include "ds_internal.hpp"

#include <lantern/frames/lantern_quarn_replay.hpp>
#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace quarn::ds {

// Runs the two-screen work of one UI tick, in an order that matters: queued taps, the touch layer,
// the mode's on and off, window sizes, layout, live state, then the panel built from them. Without
// a second screen it stops after the mode step, and while the replay is open it only blanks the
// panel. What must last from one tick to the next sits in a single memory record, which lets
// changes be told from repeats. The quarn_ds values carry the results to the code outside.
std::atomic<int32_t> stack_wanted{-1};
// When the drive layout last began; staying in it does not move the time.
std::atomic<int64_t> picking_since{0};

namespace {

// report_second_screen divides by 5.0 seconds, so the two must change together.
constexpr int64_t report_every_ms = 5'000;
// In panel units at a height of 1080: a 4:3 window gives 1440 and has room for the clip, a square
// one gives 1080 and does not.
constexpr int clip_least_width = 1200;
constexpr int lean_edge_trim = 6;

// Carried from tick to tick. chose_layout stays false until the first choice, so even a first
// title page, equal to the default, is reported; a negative next_report means the report clock has
// not started.
struct TickMemory {
    bool chose_layout = false;
    Layout layout = Layout::title;
    bool clip_right = false;
    bool lean_applied = false;
    int64_t next_report = -1;
    uint64_t frames_at_report = 0;
};
TickMemory memory;

bool env_set(const char* name) { return std::getenv(name) != nullptr; }

bool lean() {
    static const bool on = env_set("QUARN_LEAN");
    return on;
}

ScreenMode screen_mode() { return static_cast<ScreenMode>(screen_mode_setting()); }

const char* layout_name(Layout layout) {
    switch (layout) {
    case Layout::title:
        return "second screen: title";
    case Layout::drive:
        return "second screen: the drive";
    case Layout::picture:
        return "second screen: the picture";
    }
    return "";
}

void handle_taps() {
    std::vector<PendingTap> taps;
    {
        std::lock_guard lock(pending_taps_mutex);
        // The swap empties the queue while the lock is held briefly; the taps then run without it,
        // and presses arriving meanwhile wait for the next tick.
        taps.swap(pending_taps);
    }
    const Neighbours& wired = neighbours();
    for (const PendingTap& tap : taps) {
        if (have_second && ask(wired.game_started) && !ask(wired.ui_capturing_input)) {
            quarn::ds_tap(tap.screen, tap.x, tap.y);
        } else if (!tap.marked) {
            quarn::tap_mark(0, tap.x, tap.y);
        }
    }
}

void update_touch_layer(SDL_Window* window) {
    const Neighbours& wired = neighbours();
    static const int32_t edge_trim = [] {
        const char* text = std::getenv("QUARN_EDGE_TRIM");
        return text != nullptr ? std::atoi(text) : -1;
    }();
    // A value of 0 or more from the environment wins, so 0 turns the trim off; otherwise it is 6
    // with two screens or in lean mode, else 0.
    quarn_edge_trim_px = edge_trim >= 0 ? edge_trim : (have_second || lean()) ? lean_edge_trim : 0;
    const bool routes = quarn::lower_routes();
    if (wired.touch_update != nullptr) {
        wired.touch_update(window, routes, routes && quarn_replay_count() > 7, touch_side());
    }
    const bool backdrop = have_second && quarn_ds_mode == 3 && quarn_ds_panel_first == 0 &&
                          !ask(wired.stylus_showing) && !ask(wired.replay_is_open) &&
                          !ask(wired.touch_controls_showing);
    // Called with false as well, so that a backdrop shown earlier can be taken down.
    if (wired.backdrop_update != nullptr) {
        wired.backdrop_update(window, backdrop, "");
    }
}

void apply_lean() {
    if (!lean()) {
        return;
    }
    // Quality and caps are set again on each tick, while the render_to_ram choice below is made
    // once.
    quarn::ds_set_quality();
    hold_caps();
    if (memory.lean_applied) {
        return;
    }
    memory.lean_applied = true;
    const Neighbours& wired = neighbours();
    if (wired.render_to_ram != nullptr) {
        wired.render_to_ram(ask(wired.potato_frame_copy) ? 1 : 0);
    }
}

void follow_window_sizes(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    const bool resized = width != first_w || height != first_h;
    // The exchange stands first so that the flag is used up even when the first window changed
    // too; the other way round the same change would be applied again next tick. Clearing it
    // before the sizes are read leaves a newer report for the next tick.
    if (!shapes_changed.exchange(false) && !resized) {
        return;
    }
    first_w = width;
    first_h = height;
    apply_shapes();
    std::fprintf(stderr,
                 "[ds] first screen %dx%d, second %dx%d, picture ratio %.3f, upper share %.3f, width shares %.3f / "
                 "%.3f\n",
                 first_w.load(), first_h.load(), second_w.load(), second_h.load(), quarn_tall_ratio,
                 quarn_ds_split.load(), quarn_ds_first_width.load(), quarn_ds_second_width.load());
}

Layout choose_layout() {
    const Neighbours& wired = neighbours();
    Layout layout = Layout::title;
    // The order decides: before the game starts it is the title, then the tall picture beats play
    // select, and any other moment falls back to the title.
    if (!ask(wired.game_started)) {
        layout = Layout::title;
    } else if (quarn_tall_aspect_on != 0) {
        layout = Layout::picture;
    } else if (ask(wired.play_select_on_screen)) {
        layout = Layout::drive;
    }
    if (memory.chose_layout && layout == memory.layout) {
        return layout;
    }
    std::fprintf(stderr, "[ds] %s\n", layout_name(layout));
    // Leaving the drive page makes the clip start from its beginning the next time.
    if (memory.chose_layout && memory.layout == Layout::drive) {
        quarn_ds_clip_restart = 1;
    }
    if (layout == Layout::drive) {
        picking_since = now_ms();
    }
    memory.chose_layout = true;
    memory.layout = layout;
    return layout;
}

LiveState read_live_state(Layout layout) {
    static const bool demo = env_set("QUARN_DS_DEMO");
    const Neighbours& wired = neighbours();
    LiveState state{};
    if (layout != Layout::picture && ask(wired.game_started) && wired.rdram != nullptr && wired.rdram() != nullptr &&
        wired.read_state != nullptr) {
        wired.read_state(&state);
    }
    // A zeroed state is returned when nothing was read, as always with the picture layout; the
    // panel then shows its title page.
    if (state.valid == 0) {
        return state;
    }
    std::lock_guard lock(drive_mutex);
    if (demo) {
        apply_demo_drive(state);
    }
    check_clock(state.quarter, state.clock);
    // Refreshed only while plays are being picked, so after the snap it still holds the last
    // situation from before the play.
    if (layout == Layout::drive) {
        drive_log.snap_situation = state.situation;
    }
    return state;
}

void set_panel(const std::string& markup) {
    if (neighbours().panel_set != nullptr) {
        neighbours().panel_set(markup);
    }
}

void move_badges() {
    Mover movers[3];
    {
        // The places are copied under the lock and handed on after it is released, so the hook
        // does not run with badges_mutex held.
        std::lock_guard lock(badges_mutex);
        for (size_t i = 0; i < badges.size(); ++i) {
            // Badges on the first window are passed as off, because this panel belongs to the
            // second.
            movers[i] = {badges[i].on && badges[i].screen == 1, badges[i].x, badges[i].y};
        }
    }
    if (neighbours().panel_move != nullptr) {
        neighbours().panel_move(movers, 3);
    }
}

void show_badges() {
    // The badges must be in the panel before they can be moved; their markup starts them hidden.
    set_panel(panel_badges());
    move_badges();
}

std::string companion_panel(bool clip, int width, const LiveState& state) {
    // The touch ring is added last so that it lies over the panel.
    return (state.valid != 0 ? panel_drive(clip, width, state) : panel_title(width)) + second_mark(width);
}

// Whether the layout setting puts the picture alone on the second window
// with the receiver icons beside it.
bool icons_layout() {
    const ScreenMode mode = screen_mode();
    return mode == ScreenMode::companion || mode == ScreenMode::controller ||
           (mode == ScreenMode::stylus && quarn_ds_panel_first == 0);
}

void build_panel(Layout layout, bool clip, int width, const LiveState& state) {
    // With the icons layout the badges go to the second window, alone or, when the panel is on the
    // first, as a layer beside it. Until the second window's size is known this falls through to
    // the ordinary panel.
    if (quarn_ds_mode == 3 && icons_layout()) {
        const bool icons = second_w >= 1 && second_h >= 1;
        quarn_ds_second_icons = icons ? 1 : 0;
        if (icons) {
            if (quarn_ds_panel_first == 0) {
                show_badges();
                return;
            }
            set_panel(companion_panel(clip, width, state));
            if (neighbours().icons_set != nullptr) {
                neighbours().icons_set(panel_badges());
            }
            move_badges();
            return;
        }
    }
    quarn_ds_second_icons = 0;
    if (layout == Layout::picture) {
        show_badges();
        return;
    }
    set_panel(companion_panel(clip, width, state));
}

void report_second_screen() {
    const int64_t now = now_ms();
    // The first call only starts the clock. Later, 300 more frames than at the last report print
    // as 60.0 fps.
    if (memory.next_report < 0) {
        memory.next_report = now + report_every_ms;
        return;
    }
    if (now < memory.next_report) {
        return;
    }
    memory.next_report = now + report_every_ms;
    const uint64_t frames = quarn_ds_second_frames;
    std::fprintf(stderr, "[ds] second screen %.1f fps, last draw %.1f ms, %llu failures, mode %d, clip %d frames\n",
                 static_cast<double>(frames - memory.frames_at_report) / 5.0, quarn_ds_second_ms.load(),
                 static_cast<unsigned long long>(quarn_ds_second_failures.load()), quarn_ds_mode.load(),
                 static_cast<int>(quarn_ds_clip_frames.load()));
    memory.frames_at_report = frames;
}

} // namespace

// The last layout chosen; it does not change while the replay is open, since the tick returns
// before choosing.
Layout current_layout() { return memory.layout; }

void reset_mode_for_test() {
    reset_screen_for_test();
    reset_quality_for_test();
    memory = {};
    stack_wanted = -1;
    picking_since = 0;
    quarn_ds_mode = 0;
    quarn_ds_panel_first = 0;
    quarn_ds_second_icons = 0;
    quarn_ds_clip_enabled = 0;
    quarn_ds_clip_show = 0;
    quarn_ds_clip_right = 0;
    quarn_ds_clip_restart = 0;
    quarn_tall_ratio = 2.0f / 3.0f;
    quarn_ds_second_ratio = 0;
}

} // namespace quarn::ds

using namespace quarn::ds;

void quarn::ds_update(SDL_Window* window) {
    if (window == nullptr) {
        return;
    }
    const Neighbours& wired = neighbours();
    handle_taps();
    if (wired.screens_update != nullptr) {
        wired.screens_update();
    }
    update_touch_layer(window);
    apply_lean();
    // Must come before the test below, as it is what switches have_second.
    follow_second_screen(window);
    if (!have_second) {
        return;
    }
    // Returning here leaves a reported change of size waiting in shapes_changed until the replay
    // closes.
    if (ask(wired.replay_is_open)) {
        quarn_ds_clip_show = 0;
        set_panel("<div></div>");
        return;
    }
    // panel_width reads the sizes stored here, so measuring comes first.
    follow_window_sizes(window);
    const Layout layout = choose_layout();
    const LiveState state = read_live_state(layout);
    const int width = panel_width();
    quarn_ds_clip_show = layout == Layout::drive && state.valid != 0 && quarn_ds_clip_enabled != 0 &&
                         quarn_ds_clip_frames >= 1 && width >= clip_least_width && quarn_ds_panel_first == 0;
    const bool clip_right = screen_mode() != ScreenMode::both;
    // A clip that changes sides starts again from the beginning.
    if (clip_right != memory.clip_right) {
        quarn_ds_clip_restart = 1;
    }
    memory.clip_right = clip_right;
    quarn_ds_clip_right = clip_right ? 1 : 0;
    build_panel(layout, quarn_ds_clip_show != 0, width, state);
    hold_caps();
    if (layout == Layout::picture) {
        hold_frame_rate();
    }
    report_second_screen();
}

void quarn::ds_stack_request(int mode) { stack_wanted = mode > 0 ? mode : 0; }

void quarn::ds_stack_apply(SDL_Window*) { stack_wanted.exchange(-1); }

extern "C" bool quarn_ds_icons_on_second(int* width, int* height) {
    // On false, width and height are left untouched, so the caller must test the result before
    // using them.
    if (!have_second || quarn_ds_mode != 3 || !icons_layout() || second_w < 1 || second_h < 1) {
        return false;
    }
    *width = second_w;
    *height = second_h;
    return true;
}
