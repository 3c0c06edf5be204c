// The game's audio buffers played on the default output device: 16-bit
// stereo at the game's rate in, 32-bit float stereo at the device's rate out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quarn::audio {

// Starts SDL's audio and opens the output at 48000 Hz; every failure is
// logged and the program goes on without sound.
void open_output();

bool reset(uint32_t rate);
void queue_samples(const int16_t* samples, size_t count);
uint32_t get_frames_remaining();
void set_frequency(uint32_t rate);
uint32_t pending_frames();
uint32_t last_buffer_frames();
uint32_t game_rate();
void set_mute(bool mute);

} // namespace quarn::audio
