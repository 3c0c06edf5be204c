/*
 * Measures how often the game puts up a new picture, publishes the result and logs it. Each VI
 * tick enters through fps_vi_tick, and fps_vi_tick_at takes a changed origin as a new frame, hands
 * the time since the last one to rescue_watch, publishes count and worst gap about once a second
 * and calls report about every five. note_new_frame feeds both sets of figures, but each is reset
 * on its own schedule. The getters at the end read only the atomics, so they can be called from
 * other threads.
 */
#include <quarn/frame_stats.hpp>
#include <quarn/renderer_services.hpp>
#include <quarn/save_services.hpp>

#include <divederirid/game_status.hpp>
#include <divederirid/renderer.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// Only the VI thread writes the measurement, so it needs no lock; the
// published values are atomics.
namespace {

constexpr uint64_t ns_per_second = 1'000'000'000;
// A gap above this and up to hitch_ms counts as held for three vblanks, which last 50 ms at 60 Hz;
// a longer one counts as a hitch.
constexpr double held_3_ms = 41.7;
constexpr double hitch_ms = 58.3;

// Two windows run side by side: frames and worst_ms belong to the one-second window, the log
// fields to the five-second one. A window_start of 0 means no tick yet, and a last_frame of 0
// means no frame yet.
struct Measurement {
    uint64_t window_start = 0;
    uint64_t log_start = 0;
    int ticks_since_swap = 0;
    uint32_t last_origin = 0;
    uint64_t last_frame = 0;
    int frames = 0;
    double worst_ms = 0;
    int log_frames = 0;
    double log_worst_ms = 0;
    int log_held3 = 0;
    int log_hitches = 0;
    int log_ticks[4] = {};
    bool stalled = false;
    bool have_present_snapshot = false;
    LanternWatchCounters present_snapshot = {};
    LanternWatchCounters waits_snapshot = {};
    // For lean and waits, -1 means that the environment has not been asked yet.
    int lean = -1;
    int waits = -1;
};

Measurement m;

std::atomic<uint64_t> swaps_total{0};
// Stays -1 until the first one-second window ends, which the badge shows as dashes.
std::atomic<int> published_fps{-1};
std::atomic<int> published_worst_tenths{0};
std::atomic<float> latest_fps{0};

// The times are unsigned, so from must not be later than to, or the difference wraps.
double seconds_between(uint64_t from, uint64_t to) { return static_cast<double>(to - from) / ns_per_second; }

bool env_set(int& cached, const char* name) {
    // The answer is kept after the first look, so setting the variable later has no effect. Its
    // value does not matter, only that it is set.
    if (cached < 0) {
        cached = std::getenv(name) != nullptr ? 1 : 0;
    }
    return cached == 1;
}

void print_render_line(double secs) {
    uint64_t queued, compiled, compile_ms, draws_uber, draws_fast, gpu_wait_ms, texture_slots, frame_gpu_ms,
        frame_wait_ms, ram_passes, ram_skips;
    quarn_lantern_stats(&queued, &compiled, &compile_ms, &draws_uber, &draws_fast, &gpu_wait_ms, &texture_slots,
                        &frame_gpu_ms, &frame_wait_ms, &ram_passes, &ram_skips);
    std::fprintf(stderr,
                 "[render] %.0f s: RAM pass on %llu frames, off %llu, wait %llu ms, frame pass GPU %llu ms and wait "
                 "%llu ms, %llu heavy and %llu fast draws, shaders %llu of %llu compiled, %llu ms compiling, last "
                 "slot handed out %llu\n",
                 secs, (unsigned long long)ram_passes, (unsigned long long)ram_skips, (unsigned long long)gpu_wait_ms,
                 (unsigned long long)frame_gpu_ms, (unsigned long long)frame_wait_ms, (unsigned long long)draws_uber,
                 (unsigned long long)draws_fast, (unsigned long long)compiled, (unsigned long long)queued,
                 (unsigned long long)compile_ms, (unsigned long long)texture_slots);
}

void print_present_line(double secs, const LanternWatchCounters& now, const LanternWatchCounters& before) {
    // The counters are running totals, so the line prints differences between two readings;
    // present_rule alone is printed as it stands.
    const uint64_t picks = now.present_picks - before.present_picks;
    const uint64_t skips = now.present_skips - before.present_skips;
    // Guards the unsigned subtraction against wrapping when there are more skips than picks, and
    // the divisor of 1 below avoids a division by zero. With 300 picks, 60 skips and 1,200,000 us
    // of hold, 240 were drawn and the hold is 5.0 ms each.
    const uint64_t drawn = picks > skips ? picks - skips : 0;
    const uint64_t hold_divisor = picks > skips ? drawn : 1;
    const double hold_ms =
        static_cast<double>(now.present_hold_us - before.present_hold_us) / static_cast<double>(hold_divisor) / 1000.0;
    std::fprintf(stderr,
                 "[present] %.1f s: picked %llu, drawn %llu, skipped %llu, newer at pick 0:%llu 1:%llu 2+:%llu, hold "
                 "%.1f ms, work wait-present %llu ms, gfx workload-full %llu ms, rule %llu, picture first %llu, ui "
                 "skipped %llu\n",
                 secs, (unsigned long long)picks, (unsigned long long)drawn, (unsigned long long)skips,
                 (unsigned long long)(now.present_newer_0 - before.present_newer_0),
                 (unsigned long long)(now.present_newer_1 - before.present_newer_1),
                 (unsigned long long)(now.present_newer_2 - before.present_newer_2), hold_ms,
                 (unsigned long long)((now.wait_present_us - before.wait_present_us) / 1000),
                 (unsigned long long)((now.workload_full_us - before.workload_full_us) / 1000),
                 (unsigned long long)now.present_rule, (unsigned long long)(now.picture_first - before.picture_first),
                 (unsigned long long)(now.ui_skips - before.ui_skips));
}

void print_waits_line(const LanternWatchCounters& now, const LanternWatchCounters& before) {
    std::fprintf(stderr,
                 "[waits] texture uploads %llu (waited %llu ms), shader compiles %llu ms, gfx queue full %llu ms, "
                 "workload waiting on present %llu ms, present hold %llu ms, acquire %llu ms, present %llu ms; "
                 "presents %llu picked %llu skipped\n",
                 (unsigned long long)(now.uploads - before.uploads),
                 (unsigned long long)((now.upload_wait_us - before.upload_wait_us) / 1000),
                 (unsigned long long)(now.compile_ms_total - before.compile_ms_total),
                 (unsigned long long)((now.workload_full_us - before.workload_full_us) / 1000),
                 (unsigned long long)((now.wait_present_us - before.wait_present_us) / 1000),
                 (unsigned long long)((now.present_hold_us - before.present_hold_us) / 1000),
                 (unsigned long long)((now.acquire_us - before.acquire_us) / 1000),
                 (unsigned long long)((now.present_us - before.present_us) / 1000),
                 (unsigned long long)(now.present_picks - before.present_picks),
                 (unsigned long long)(now.present_skips - before.present_skips));
}

void note_new_frame(uint32_t origin, uint64_t now, int vis_on_screen) {
    m.last_origin = origin;
    // The first frame has no predecessor, so it is counted but gives no gap.
    if (m.last_frame != 0) {
        // vis_on_screen is 0 when the picture changed on two ticks in a row, so slot 0 means one
        // VI per frame and slot 3 takes four or more.
        m.log_ticks[std::clamp(vis_on_screen, 0, 3)]++;
        const double gap_ms = static_cast<double>(now - m.last_frame) / 1e6;
        m.worst_ms = std::max(m.worst_ms, gap_ms);
        m.log_worst_ms = std::max(m.log_worst_ms, gap_ms);
        // The larger limit is tested first so that a gap lands in one count only: 50 ms is held,
        // 70 ms is a hitch.
        if (gap_ms > hitch_ms) {
            m.log_hitches++;
        } else if (gap_ms > held_3_ms) {
            m.log_held3++;
        }
    }
    // Undoes the increment that fps_vi_tick_at made just before, so the next tick starts from 0.
    m.ticks_since_swap = 0;
    m.last_frame = now;
    m.frames++;
    m.log_frames++;
    swaps_total++;
}

void report(uint64_t now, bool game_started) {
    const double secs = seconds_between(m.log_start, now);
    if (env_set(m.lean, "QUARN_LEAN") && game_started) {
        print_render_line(secs);
    }
    if (game_started && m.log_frames > 0) {
        // Divides by the time that really passed, not by a fixed five seconds: 300 frames in 5.0 s
        // give 60.
        latest_fps = static_cast<float>(m.log_frames / secs);
        std::fprintf(stderr,
                     "[fps] %.1f fps, worst gap %.0f ms, %d frames held 3 vblanks, %d hitches; VIs per frame "
                     "1/2/3/4+: %d/%d/%d/%d\n",
                     static_cast<double>(latest_fps.load()), m.log_worst_ms, m.log_held3, m.log_hitches, m.log_ticks[0],
                     m.log_ticks[1], m.log_ticks[2], m.log_ticks[3]);
        m.stalled = false;
    } else if (game_started && m.last_frame != 0 && !m.stalled) {
        std::fprintf(stderr, "[fps] no new frame for %.0f s; the VI still ticks\n", seconds_between(m.last_frame, now));
        m.stalled = true;
    }

    LanternWatchCounters counters;
    quarn_lantern_watch_read(&counters);
    // The first report has no earlier reading to compare with, and an unchanged second_presents
    // leaves the line out.
    if (m.have_present_snapshot && game_started && counters.second_presents != m.present_snapshot.second_presents) {
        print_present_line(secs, counters, m.present_snapshot);
    }
    // Taken at every report, even when no line was printed, so the next line covers one interval
    // only.
    m.present_snapshot = counters;
    m.have_present_snapshot = true;

    if (env_set(m.waits, "QUARN_WAITS")) {
        // Reads the counters afresh for this line. waits_snapshot starts at zero, so the first
        // line shows the totals up to then.
        quarn_lantern_watch_read(&counters);
        print_waits_line(counters, m.waits_snapshot);
        m.waits_snapshot = counters;
    }

    // Restarts only the five-second figures. last_frame stays, so a gap that spans two reports is
    // still measured in full.
    m.log_frames = 0;
    m.log_held3 = 0;
    m.log_hitches = 0;
    std::fill(std::begin(m.log_ticks), std::end(m.log_ticks), 0);
    m.log_worst_ms = 0;
    m.log_start = now;
}

} // namespace

void quarn::fps_vi_tick() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    fps_vi_tick_at(divederirid::renderer::get_vi_origin_now(),
                   static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void quarn::fps_vi_tick_at(uint32_t origin, uint64_t now) {
    // The first tick opens both windows; without this, the time since the clock's zero would count
    // as elapsed.
    if (m.window_start == 0) {
        m.window_start = now;
        m.log_start = now;
    }
    const int vis_on_screen = m.ticks_since_swap;
    m.ticks_since_swap = vis_on_screen + 1;
    // A frame is recognised by its address alone, so a picture drawn again at the same origin is
    // not counted. last_origin starts at 0, and thus the first nonzero origin counts as a frame.
    if (origin != m.last_origin) {
        note_new_frame(origin, now, vis_on_screen);
    }

    const bool game_started = divederirid::is_game_started();
    // Comes after note_new_frame, so a tick with a new picture reports 0 seconds, as do ticks
    // before the game has started or shown a frame.
    rescue_watch(game_started && m.last_frame != 0 ? seconds_between(m.last_frame, now) : 0.0);

    if (now - m.window_start >= ns_per_second) {
        published_fps = m.frames;
        // Kept in tenths so that an int can hold it, and cut off, not rounded: 16.68 ms becomes
        // 166.
        published_worst_tenths = static_cast<int>(m.worst_ms * 10);
        m.frames = 0;
        m.worst_ms = 0;
        m.window_start = now;
    }
    if (now - m.log_start >= 5 * ns_per_second) {
        report(now, game_started);
    }
}

// The value is set by report, so it is the average over the last log interval that had new frames,
// about five seconds. It is 0 before the first such report and keeps its old value during a stall.
float quarn::fps_last_second() { return latest_fps; }
uint64_t quarn::game_frames() { return swaps_total; }
int quarn::shown_fps() { return published_fps; }
int quarn::shown_worst_tenths() { return published_worst_tenths; }
