// The values the presentation extras (edge trim, the tall view, the instant
// replay) set for the present thread, starting with no edge trim, the tall
// view off and the replay screen's settings at their initial values. They
// are read on the present thread while the extras write them on other
// threads, hence atomics.
#pragma once

#include <atomic>
#include <cstdint>

// Widens the shown picture by this many 1/1024 of the target width on each
// side.
extern std::atomic<int32_t> quarn_edge_trim_px;
// Non-zero while the tall (portrait) view splits the picture at its middle.
extern std::atomic<float> quarn_tall_aspect_on;

// The instant-replay screen's settings of the replay ring.
extern std::atomic<int32_t> quarn_replay_enabled;
extern std::atomic<int32_t> quarn_replay_capture_on;
// Freezes recording and size changes, while the replay screen reads.
extern std::atomic<int32_t> quarn_replay_hold;
extern std::atomic<int32_t> quarn_replay_show;
// The frame shown, counted from the oldest; negative shows the oldest.
extern std::atomic<int32_t> quarn_replay_frame;
// Marks the next recorded frame; cleared when used.
extern std::atomic<int32_t> quarn_replay_mark_next;
extern std::atomic<int32_t> quarn_replay_width;
extern std::atomic<int32_t> quarn_replay_height;
extern std::atomic<int32_t> quarn_replay_length;
extern std::atomic<int32_t> quarn_replay_interval_ms;
// The game is held (Settings or the replay): its last picture is presented
// again at every retrace.
extern std::atomic<int32_t> quarn_replay_keep_presenting_on;
