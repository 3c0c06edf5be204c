// The second screen of the two-screen mode: the window hand-over from the
// two-screen view to the present thread, and the settings the two-screen
// view and the UI toolkit write for the present thread to read. The
// settings are plain words read without a lock, hence atomics.
#pragma once

#include <gpu/render_interface.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// The window the second swap chain is made for; a null window means none.
extern gpu::RenderWindow quarn_ds_window;
extern bool quarn_ds_window_set;
// Bumped by every hand-over; the present thread stores the generation it
// applied in quarn_ds_window_taken. All four under quarn_ds_window_mutex.
extern int64_t quarn_ds_window_generation;
extern int64_t quarn_ds_window_taken;
extern std::mutex quarn_ds_window_mutex;
extern std::condition_variable quarn_ds_window_changed;

// 0 off; 1 the picture split over both screens (tall view); 2 the picture
// on the main screen and the panel (and clips) on the second; 3 the whole
// picture on the second screen and only the UI on the main one.
extern std::atomic<int32_t> quarn_ds_mode;
// Where the tall picture is split, as a fraction of its height.
extern std::atomic<float> quarn_ds_split;
extern std::atomic<int32_t> quarn_ds_second_on_top;
// Each screen's width as a fraction of the tall picture's.
extern std::atomic<float> quarn_ds_first_width;
extern std::atomic<float> quarn_ds_second_width;
// Draw the panel in mode 3 too.
extern std::atomic<int32_t> quarn_ds_second_icons;
// Non-zero while the panel is drawn on the main screen and the second
// screen shows the icon layer.
extern std::atomic<int32_t> quarn_ds_panel_first;
using QuarnSecondHook = void(gpu::RenderCommandList* commandList, gpu::RenderFramebuffer* framebuffer);
// The panel drawing, set and cleared by the UI toolkit.
extern std::atomic<QuarnSecondHook*> quarn_ds_second_hook;
// The panel changed since the second screen last drew it.
extern std::atomic<int32_t> quarn_ds_second_dirty;
// The clip memory: recording on, playback shown, recording paused, ring
// emptied on request, playback panel in the top-right corner.
extern std::atomic<int32_t> quarn_ds_clip_enabled;
extern std::atomic<int32_t> quarn_ds_clip_show;
extern std::atomic<int32_t> quarn_ds_clip_hold;
extern std::atomic<int32_t> quarn_ds_clip_restart;
extern std::atomic<int32_t> quarn_ds_clip_right;

// Written by the present thread.
extern std::atomic<uint32_t> quarn_ds_clip_frames;
extern std::atomic<float> quarn_ds_second_ms;
extern std::atomic<uint64_t> quarn_ds_second_frames;
extern std::atomic<uint64_t> quarn_ds_second_failures;

// Hands the second window to the present thread (a null window takes it
// away). Setting returns at once. Clearing waits until the present thread
// has let the swap chain on the old window go, at most a second: 0 when it
// did, -1 when the wait timed out and the window may still be in use, so
// the caller must not destroy it yet.
int quarn_ds_set_window(gpu::RenderWindow window);
