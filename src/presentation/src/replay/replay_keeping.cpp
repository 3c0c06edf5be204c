/*
 * Decides at each step whether the replay is enabled, whether to capture now and at what interval.
 * The grace after a match and the tail after a play run from the last step that saw them, so step
 * has to be called steadily. While it captures, it has hold_frame_rate watch the speed, which
 * first doubles the interval and then turns the replay off.
 */
#include <presentation/replay.hpp>

#include <cstdio>

namespace quarn::replay {
namespace {

constexpr uint32_t grace_ms = 5000;
constexpr uint32_t live_tail_ms = 2000;
constexpr int least_ram_mb = 800;
constexpr auto first_check = std::chrono::seconds(30);
constexpr auto between_checks = std::chrono::seconds(5);
constexpr auto after_a_step = std::chrono::seconds(30);
constexpr int slow_readings = 3;

} // namespace

KeepingOutput Keeping::step(const KeepingInput& input) {
    const bool on = input.option_on && input.ram_mb >= least_ram_mb;
    if (input.phase == match_phase || input.phase == after_match_phase) {
        match_seen_ = true;
        match_seen_ms_ = input.now_ms;
    }
    // Five seconds after the match the ring is let go.
    const bool recent_match = match_seen_ && input.now_ms - match_seen_ms_ < grace_ms;
    KeepingOutput output;
    // One slow step only widens the interval; the second ends the replay for good, as the count
    // never goes down.
    output.enabled = on && too_slow_steps_ <= 1 && (input.phase == match_phase || recent_match);
    if (input.snaps != snaps_seen_) {
        snaps_seen_ = input.snaps;
        output.mark_next = true;
    }
    if (input.phase == match_phase && input.play_live)
        live_until_ms_ = input.now_ms + live_tail_ms;
    // Only while a play is live and for 2 s after, never on play select, in
    // the pause menu or while the replay is up.
    output.capture_on = input.phase == match_phase && output.enabled &&
                        static_cast<int32_t>(live_until_ms_ - input.now_ms) >= 1 && !input.play_select_on_screen &&
                        !input.pause_menu && input.screen_closed;
    // The outputs above are already set, so a switch-off shows at the next step, while a doubled
    // interval goes out with this one.
    if (output.capture_on && too_slow_steps_ < 2)
        hold_frame_rate(input);
    output.interval_ms = interval_ms_;
    return output;
}

void Keeping::hold_frame_rate(const KeepingInput& input) {
    if (!checks_started_) {
        checks_started_ = true;
        next_check_ = input.steady_now + first_check;
    }
    if (input.steady_now < next_check_)
        return;
    next_check_ = input.steady_now + between_checks;
    // Without a usable reading the slow count stays as it is.
    if (input.fps <= 0)
        return;
    // The slow readings must follow one another: slow, slow, fine, slow counts as 1.
    slow_count_ = input.fps < fps_floor_ ? slow_count_ + 1 : 0;
    if (slow_count_ < slow_readings)
        return;
    slow_count_ = 0;
    next_check_ = input.steady_now + after_a_step;
    ++too_slow_steps_;
    if (too_slow_steps_ == 1) {
        interval_ms_ *= 2;
        std::fprintf(stderr, "[replay] too slow (%.1f fps): a frame every %d ms\n", static_cast<double>(input.fps),
                     interval_ms_);
    } else {
        std::fprintf(stderr, "[replay] too slow (%.1f fps): off for this run\n", static_cast<double>(input.fps));
    }
}

} // namespace quarn::replay
