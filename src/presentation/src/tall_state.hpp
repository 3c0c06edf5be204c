// What the tall view's hooks share within and across game frames: whether
// the view is possible and the picture tall, the game's and the tall
// camera, and the sprite flags one frame leaves for the next.
#pragma once

#include <presentation/tall_view.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quarn::tall {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// A camera: its eye and its unit forward, right and up vectors.
struct View {
    Vec3 eye, forward, right, up;
};

struct State {
    // Full-screen art this frame, frames in a row with it, frames left to
    // treat as art.
    bool full_art_seen = false;
    int full_art_run = 0;
    int full_art_frames = 0;
    bool active = false;
    float game_tan = 0;
    float widen = 1.0f;
    View game_view;
    View tall_view;
    bool have_views = false;
    // Sprite flags of this frame and the last.
    bool paused_this_frame = false;
    bool paused_last_frame = false;
    bool score_plates_this_frame = false;
    bool score_plates_last_frame = false;
};

State& state();
// The settings file QUARN_TALL names, read once; empty without it.
const std::string& settings_path();
// QUARN_TALL is set: a single tall window shows the view.
bool view_possible();
bool tall_aspect();
// QUARN_TALL_LOG is set.
bool log_on();
// Frame start: the follow camera may step again, and the sprites' flags of
// the frame drawn last steer this one.
void follow_frame_begin();
void sprites_frame_begin();

// The hinge bar over a window of width x height pixels, in the UI's units
// (1080 to the window's height); none when the spare height is under 2
// pixels.
struct HingeBar {
    float top;
    float height;
};
std::optional<HingeBar> hinge_bar(int width, int height);

} // namespace quarn::tall

extern "C" {
// Whether a sprite is a full-screen picture, from the interpolation tags.
int32_t quarn_sprite_full_width(uint8_t* rdram, uint32_t node);
bool quarn_play_select_on_screen();
}
