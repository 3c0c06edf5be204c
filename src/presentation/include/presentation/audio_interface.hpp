// The game's audio thread paces itself by the console's audio interface: it
// asks whether the interface's buffer queue is full and how many bytes of the
// playing buffer remain. On the host its buffers go into the audio output's
// queue, so both answers come from that queue's fill: the game builds a new
// buffer only while the queue holds no more than one video frame of sound
// plus the buffer it queued last.
#pragma once

#include <cstdint>

namespace quarn::audio_interface {

// The host queue as the game's buffers see it, in stereo frames at the
// game's rate.
struct QueueFill {
    uint32_t pending;     // frames still waiting in the output queue
    uint32_t last_buffer; // frames of the buffer the game queued last
    uint32_t game_rate;   // the game's sample rate in Hz
};

inline constexpr uint32_t status_full = 0xC0000000; // full and busy
inline constexpr uint32_t status_busy = 0x40000000;

// The interface's status word.
uint32_t status(const QueueFill& fill);
// The bytes left in the playing buffer, 4 to a stereo frame.
int32_t length(const QueueFill& fill);

} // namespace quarn::audio_interface
