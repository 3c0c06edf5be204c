// Two-screen mode: the application's window and a second window that the
// platform layer hands over, with the game's picture on one, a companion
// panel on the other, or one tall picture over both. The mode's state, the
// shapes taken from the two window sizes, the UI tick's step that picks the
// layout and rebuilds the panel, and the quality limits it holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

struct SDL_Window;

namespace quarn {

// The platform layer's report that a second screen appeared (a window) or
// went (null). False when the present thread did not let the old window go
// in time: the caller must not destroy it yet.
bool ds_second_screen(void* window, void* surface, int width, int height);
// The UI tick's step; nothing without a window.
void ds_update(SDL_Window* window);
void ds_set_swapped(bool swapped);
void ds_stack_request(int mode);
void ds_stack_apply(SDL_Window* window);
long host_total_memory_mb();
// Applies the quality profile, once per run.
void ds_set_quality();

} // namespace quarn

namespace quarn::ds {

enum class Layout : int32_t { title = 0, drive = 1, picture = 2 };
enum class ScreenMode : int32_t { both = 0, companion = 1, stylus = 2, controller = 3 };

extern std::atomic<bool> have_second;
extern std::mutex second_mutex;
extern std::atomic<int32_t> second_w, second_h, first_w, first_h;
extern std::atomic<bool> swapped;
extern std::atomic<bool> shapes_changed;
extern std::atomic<int32_t> stack_wanted;
extern std::atomic<int64_t> picking_since;
// Quality limits: 0 the native resolution, 1 twice it, 2 none; and whether
// antialiasing and the refresh rate must stay at their first choice. They
// only ever tighten during a run.
extern std::atomic<int32_t> res_cap;
extern std::atomic<bool> no_msaa;
extern std::atomic<bool> capped_rr;

// Recomputes the tall picture's ratio, split and width shares from the
// window sizes.
void apply_shapes();
// The panel's width in units where it is 1080 high.
int panel_width();
// The layout the last tick chose.
Layout current_layout();
// Puts the quality options back within the limits.
void hold_caps();
// The frame-rate watch of the picture layout, one check per call when due.
void hold_frame_rate();
// Forgets the run's choices so that a test starts as the program does.
void reset_mode_for_test();

} // namespace quarn::ds

extern "C" {
extern float quarn_tall_ratio;
extern float quarn_ds_second_ratio;
extern int32_t quarn_ds_res_max;
bool quarn_ds_active();
float quarn_ds_width_share(int first);
bool quarn_ds_first_part(float* top, float* bottom);
float quarn_ds_k();
bool quarn_ds_icons_on_second(int* width, int* height);
}
