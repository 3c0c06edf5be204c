// The renderer's replay ring as the replay sees it: the words it publishes
// for the present thread, and the ring's C interface. They are declared
// here rather than through the renderer's headers, which bring the whole
// GPU interface with them.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> quarn_replay_enabled;
extern std::atomic<int32_t> quarn_replay_capture_on;
extern std::atomic<int32_t> quarn_replay_hold;
extern std::atomic<int32_t> quarn_replay_show;
extern std::atomic<int32_t> quarn_replay_frame;
extern std::atomic<int32_t> quarn_replay_mark_next;
extern std::atomic<int32_t> quarn_replay_width;
extern std::atomic<int32_t> quarn_replay_height;
extern std::atomic<int32_t> quarn_replay_length;
extern std::atomic<int32_t> quarn_replay_interval_ms;
// The two-screen mode the present thread draws (0 off, 1 tall, 2 picture on
// the main screen, 3 picture on the second) and which screen is on top.
extern std::atomic<int32_t> quarn_ds_mode;
extern std::atomic<int32_t> quarn_ds_second_on_top;

extern "C" {
int quarn_replay_count();
int quarn_replay_frame_info(int i, float* aspect, int* ms, int* marked);
int quarn_replay_frame_tall(int i);
void quarn_replay_read_start(int i, uint8_t* dest);
int quarn_replay_read_done();
void quarn_replay_read_cancel();
// The renderer keeps presenting its last picture with the UI over it.
void quarn_replay_keep_presenting(bool on);
}
