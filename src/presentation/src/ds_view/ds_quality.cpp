// The two-screen mode's quality: a profile applied once per run, limits on
// resolution, antialiasing and refresh rate held against the settings, and
// steps down while the picture layout runs too slow.
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>

#include "ds_internal.hpp"

#include <divederirid/renderer.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

int32_t quarn_ds_res_max = 0;

namespace quarn::ds {

// The highest resolution allowed, in the number order of Resolution: 2 sets no limit, 1 allows up
// to Original2x and 0 only the original.
std::atomic<int32_t> res_cap{2};
std::atomic<bool> no_msaa{false};
std::atomic<bool> capped_rr{false};

namespace {

using divederirid::renderer::Antialiasing;
using divederirid::renderer::RefreshRate;
using divederirid::renderer::Resolution;

constexpr int64_t first_check_ms = 30'000;
constexpr int64_t check_every_ms = 5'000;
constexpr int64_t after_step_ms = 30'000;
constexpr float default_fps_floor = 26;

std::atomic<bool> quality_applied{false};

// A next_check below 0 means the watch has not started; slow_checks counts slow readings in a row.
struct FrameRateWatch {
    int64_t next_check = -1;
    int slow_checks = 0;
};
FrameRateWatch watch;

float fps_floor() {
    // The variable is read once, on the first call, and later changes to it have no effect. Text
    // that atof reads as 0 stops the steps down, since no positive rate lies below 0.
    static const float floor = [] {
        const char* text = std::getenv("QUARN_DS_FPS_FLOOR");
        return text != nullptr ? static_cast<float>(std::atof(text)) : default_fps_floor;
    }();
    return floor;
}

// One step down, the first that still applies; false when none is left.
bool step_down(float fps) {
    // The branches test the settings in force, so a step that would change nothing is passed over.
    // From Auto with the clip and antialiasing on, the order is clip, antialiasing, 2x, then
    // original. Apart from the clip, a step only records a limit, and hold_caps must run to put it
    // into effect.
    const divederirid::renderer::GraphicsConfig config = divederirid::renderer::get_graphics_config();
    if (quarn_ds_clip_enabled != 0) {
        quarn_ds_clip_enabled = 0;
        std::fprintf(stderr, "[ds] too slow (%.1f fps): last-play clip off\n", fps);
    } else if (config.msaa_option != Antialiasing::None) {
        no_msaa = true;
        std::fprintf(stderr, "[ds] too slow (%.1f fps): antialiasing off\n", fps);
    } else if (config.res_option == Resolution::Original2x) {
        res_cap = 0;
        std::fprintf(stderr, "[ds] too slow (%.1f fps): original resolution, the last step\n", fps);
    } else if (config.res_option == Resolution::Auto) {
        res_cap = 1;
        std::fprintf(stderr, "[ds] too slow (%.1f fps): resolution 2x\n", fps);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Only ever lowers settings: with a cap of 1, Auto (2) becomes Original2x (1), while the original
// resolution (0) stays as it is.
void hold_caps() {
    divederirid::renderer::GraphicsConfig config = divederirid::renderer::get_graphics_config();
    // The tall picture over two screens needs at least twice the native
    // height to stay sharp on both.
    const int32_t cap = res_cap == 0 && have_second ? 1 : res_cap.load();
    bool changed = false;
    const auto resolution = static_cast<int32_t>(config.res_option);
    if ((resolution == 1 && cap == 0) || (resolution == 2 && cap < 2)) {
        config.res_option = static_cast<Resolution>(cap);
        changed = true;
    }
    if (no_msaa && config.msaa_option != Antialiasing::None) {
        config.msaa_option = Antialiasing::None;
        changed = true;
    }
    if (capped_rr && config.rr_option != RefreshRate::Original) {
        config.rr_option = RefreshRate::Original;
        changed = true;
    }
    // The renderer is given a new configuration only when a setting was over its limit, so
    // repeated calls cost it nothing.
    if (!changed) {
        return;
    }
    std::fprintf(stderr, "[ds] quality limits held\n");
    divederirid::renderer::set_graphics_config(config);
}

// Takes one step down after three slow checks in a row. If the first call comes at 0 ms, checks
// fall at 30,000, 35,000 and 40,000 at the earliest; a step at the third puts the next check at
// 70,000, giving the change time to show.
void hold_frame_rate() {
    if (std::getenv("QUARN_RECIPE_NAME") != nullptr || std::getenv("QUARN_LEAN") != nullptr) {
        return;
    }
    const int64_t now = now_ms();
    if (watch.next_check < 0) {
        watch.next_check = now + first_check_ms;
        return;
    }
    if (now < watch.next_check) {
        return;
    }
    // A loaded state runs its first frames slowly; they say nothing.
    if (ask(neighbours().savestate_settling)) {
        watch.slow_checks = 0;
        return;
    }
    watch.next_check = now + check_every_ms;
    const float fps = neighbours().fps_last_second != nullptr ? neighbours().fps_last_second() : 0;
    // A rate of 0 counts as no reading and leaves the count as it was.
    if (fps > 0) {
        watch.slow_checks = fps < fps_floor() ? watch.slow_checks + 1 : 0;
    }
    if (watch.slow_checks <= 2) {
        return;
    }
    watch.slow_checks = 0;
    watch.next_check = now + after_step_ms;
    if (step_down(fps)) {
        hold_caps();
    }
}

void reset_quality_for_test() {
    res_cap = 2;
    no_msaa = false;
    capped_rr = false;
    quarn_ds_res_max = 0;
    watch = {};
    quality_applied = false;
}

} // namespace quarn::ds

long quarn::host_total_memory_mb() { return 0; }

// The exchange lets only the first call through, even if two threads arrive together. Limits are
// just recorded here; hold_caps applies them to the renderer.
void quarn::ds_set_quality() {
    if (ds::quality_applied.exchange(true)) {
        return;
    }
    const char* named = std::getenv("QUARN_DS_PROFILE");
    // A named profile wins over QUARN_LEAN. Every name other than "high" gets the limits below.
    const std::string profile = named != nullptr ? named : std::getenv("QUARN_LEAN") != nullptr ? "low" : "high";
    std::fprintf(stderr, "[ds] quality profile %s (%ld MB)\n", profile.c_str(), host_total_memory_mb());
    const char* res_max = std::getenv("QUARN_DS_RES_MAX");
    quarn_ds_res_max = res_max != nullptr ? std::atoi(res_max) : 3;
    quarn_ds_clip_enabled = 1;
    if (profile == "high") {
        return;
    }
    ds::res_cap = std::getenv("QUARN_SAFE_START") != nullptr ? 0 : 1;
    ds::no_msaa = true;
    ds::capped_rr = true;
}
