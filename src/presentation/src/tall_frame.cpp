// The tall view's frame: at each game frame's start it decides whether the
// picture is tall, and it widens the field of view and pushes the far plane
// out for the game's camera.
#include "tall_settings.hpp"
#include "tall_state.hpp"

#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>

#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace quarn::tall {

namespace {

using dideve::memory::word;

// Full-width art for this many frames in a row is a full-screen picture,
// which the tall view leaves alone.
constexpr int art_run_frames = 4;
constexpr int art_hold_frames = 2;
// Non-zero while the pause menu runs, when the game wants its last-play
// clip held.
using main_segment::pause_active;
// The game's camera routine word holds the match's camera routine while a
// match is on screen.
using boot::camera_function;
using main_segment::match_clip;

using ds::ScreenMode;

// Over two screens: how far the picture reaches and how much wider it gets
// when the screens differ in width, where the picture goes and whether the
// panel is in the first window.
void two_screen_frame(bool play_select, ScreenMode layout) {
    State& s = state();
    settings().k = quarn_ds_k();
    const float narrower = std::min(quarn_ds_width_share(1), quarn_ds_width_share(0));
    s.widen = narrower > 0.05f && narrower < 0.999f ? 1 + std::max(settings().across.load(), 0.0f) * (1 / narrower - 1)
                                                    : 1.0f;
    const bool second_on_top = quarn_ds_second_on_top != 0;
    int32_t mode = tall_aspect() ? 1 : second_on_top != play_select ? 3 : 2;
    if (layout == ScreenMode::stylus && !second_on_top) {
        mode = 3;
    }
    int32_t panel_first = 0;
    if (mode == 3) {
        panel_first = layout == ScreenMode::companion ? 1 : play_select ? 1 : 0;
    }
    if (layout == ScreenMode::controller) {
        mode = second_on_top ? 3 : 2;
        panel_first = 0;
    }
    quarn_ds_mode = mode;
    quarn_ds_panel_first = panel_first;
}

} // namespace

State& state() {
    static State s;
    return s;
}

const std::string& settings_path() {
    static const std::string path = [] {
        const char* value = std::getenv("QUARN_TALL");
        return std::string(value != nullptr ? value : "");
    }();
    return path;
}

bool view_possible() {
    static const bool tall_window = std::getenv("QUARN_TALL") != nullptr;
    return tall_window || quarn_ds_active();
}

bool tall_aspect() { return quarn_tall_aspect_on.load() != 0.0f; }

bool log_on() {
    static const bool on = std::getenv("QUARN_TALL_LOG") != nullptr;
    return on;
}

} // namespace quarn::tall

using namespace quarn::tall;

extern "C" int32_t quarn_tall_2d() { return tall_aspect() ? 1 : 0; }

extern "C" void quarn_tall_frame_begin(uint8_t* rdram) {
    if (!view_possible()) {
        quarn_tall_aspect_on = 0.0f;
        return;
    }
    State& s = state();
    s.full_art_run = s.full_art_seen ? s.full_art_run + 1 : 0;
    s.full_art_seen = false;
    if (s.full_art_run >= art_run_frames)
        s.full_art_frames = art_hold_frames;
    else if (s.full_art_frames > 0)
        --s.full_art_frames;
    quarn_ds_clip_hold = word(rdram, pause_active) != 0 ? 1 : 0;
    sprites_frame_begin();
    const bool two_screens = quarn_ds_active();
    const auto layout = static_cast<ScreenMode>(two_screens ? quarn::ds::screen_mode_setting() : 0);
    const bool match = word(rdram, camera_function) == match_clip;
    const bool play_select = quarn_play_select_on_screen();
    quarn_tall_aspect_on = match && !play_select && s.full_art_frames == 0 && layout == ScreenMode::both ? 1.0f : 0.0f;
    if (two_screens) {
        two_screen_frame(play_select, layout);
    } else {
        // One window has no narrower screen to widen for.
        s.widen = 1.0f;
    }
    follow_frame_begin();
    s.paused_last_frame = s.paused_this_frame;
    s.paused_this_frame = false;
    s.score_plates_last_frame = s.score_plates_this_frame;
    s.score_plates_this_frame = false;
}

// The game passes its field of view in degrees as a float's bits.
extern "C" uint32_t quarn_tall_fov(uint32_t fov_bits) {
    State& s = state();
    if (!view_possible() || !s.active)
        return fov_bits;
    const float degrees = std::bit_cast<float>(fov_bits);
    const float to_radians = std::numbers::pi_v<float> / 180.0f;
    s.game_tan = std::tan(degrees * to_radians / 2);
    const float tall = 2 * std::atan(s.game_tan * settings().k.load() * s.widen) / to_radians;
    return std::bit_cast<uint32_t>(tall);
}

extern "C" int32_t quarn_tall_far(int32_t far) {
    if (!view_possible() || !state().active)
        return far;
    return std::max(far, static_cast<int32_t>(settings().far_plane.load()));
}

// A picture 1.5 times as tall as the window is wide: centred when the
// window is shorter, else shown from the top with the spare height as the
// hinge gap across its middle.
extern "C" float quarn_tall_window_y(int width, int height, float y) {
    const float picture = 1.5f * static_cast<float>(width);
    const auto window = static_cast<float>(height);
    if (picture >= window)
        return (window - picture) / 2 + y * picture;
    return y * picture + (y >= 0.5f ? window - picture : 0.0f);
}
