/*
 * Forwards the game's audio calls to the application's callbacks and estimates how much sound is
 * still queued. The current rate is kept in sample_rate, because the length reported to the game
 * is shortened by an amount derived from it. The extern "C" functions read their arguments from r4
 * and r5 and leave the result in r2.
 */
#include <divederirid/audio.hpp>

namespace divederirid {

namespace {

audio_callbacks_t audio_callbacks{};
// Written only by console threads and at start.
uint32_t sample_rate = 48000;
// How far ahead of the playing position the game starts its next buffer,
// in output frames of a 60 Hz video frame.
constexpr float buffer_offset_frames = 0.5f;

} // namespace

void set_audio_callbacks(const audio_callbacks_t& callbacks) { audio_callbacks = callbacks; }

void init_audio() { set_audio_frequency(48000); }

void set_audio_frequency(uint32_t frequency) {
    if (audio_callbacks.set_frequency != nullptr) {
        audio_callbacks.set_frequency(frequency);
    }
    sample_rate = frequency;
}

void queue_audio_buffer(uint8_t* rdram, uint32_t buffer_address, uint32_t byte_count) {
    // Samples are 16 bits wide, so fewer than two bytes hold none, and an odd last byte is dropped
    // by the division.
    if (byte_count < 2 || audio_callbacks.queue_samples == nullptr) {
        return;
    }
    auto* samples = reinterpret_cast<int16_t*>(rdram + dideve::memory::host_offset(buffer_address));
    audio_callbacks.queue_samples(samples, byte_count / 2);
}

uint32_t get_remaining_audio_bytes() {
    const size_t remaining =
        audio_callbacks.get_frames_remaining != nullptr ? audio_callbacks.get_frames_remaining() * 4 : 100;
    // The integer division comes first: 48000 gives 800 and an offset of 800, so 1000 frames, or
    // 4000 bytes, are reported as 3200.
    const float offset_float = buffer_offset_frames * 2.0f * static_cast<float>(sample_rate / 60);
    const auto offset = static_cast<size_t>(offset_float);
    // Both values are unsigned, so without the test a short queue would wrap to a huge length.
    return remaining < offset ? 0 : static_cast<uint32_t>(remaining - offset);
}

} // namespace divederirid

extern "C" void osAiSetFrequency_dideve(uint8_t*, dideve_context* ctx) {
    const auto frequency = static_cast<uint32_t>(ctx->r4);
    ctx->r2 = frequency;
    divederirid::set_audio_frequency(frequency);
}

extern "C" void osAiSetNextBuffer_dideve(uint8_t* rdram, dideve_context* ctx) {
    divederirid::queue_audio_buffer(rdram, static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5));
    ctx->r2 = 0;
}

extern "C" void osAiGetLength_dideve(uint8_t*, dideve_context* ctx) {
    ctx->r2 = divederirid::get_remaining_audio_bytes();
}

extern "C" void osAiGetStatus_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
