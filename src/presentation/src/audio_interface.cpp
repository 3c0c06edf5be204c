/*
 * Turns a sound queue's fill into a status and a remaining length in bytes, both measured beyond
 * one sixtieth of a second of sound.
 */
#include <presentation/audio_interface.hpp>

namespace {

constexpr uint32_t retraces_per_second = 60;
constexpr uint32_t bytes_per_frame = 4;

// The frames queued beyond one video frame of sound.
uint32_t excess(const quarn::audio_interface::QueueFill& fill) {
    const uint32_t per_retrace = fill.game_rate / retraces_per_second;
    return fill.pending > per_retrace ? fill.pending - per_retrace : 0;
}

} // namespace

uint32_t quarn::audio_interface::status(const QueueFill& fill) {
    if (excess(fill) > fill.last_buffer) {
        return status_full;
    }
    return fill.pending > fill.game_rate / retraces_per_second ? status_busy : 0;
}

// At a rate of 32000, 533 frames are held back: 1533 pending with a last buffer of 600 leave 1000,
// then 400, so 1600 bytes.
int32_t quarn::audio_interface::length(const QueueFill& fill) {
    const uint32_t frames = excess(fill);
    const uint32_t left = frames > fill.last_buffer ? frames - fill.last_buffer : frames;
    return static_cast<int32_t>(bytes_per_frame * left);
}
