// The audio interface as the game drives it: the output rate and the
// buffers it queues, handed to the application's audio output.
#pragma once

#include <divederirid/context.hpp>

#include <cstddef>
#include <cstdint>

namespace divederirid {

struct audio_callbacks_t {
    // The buffer as it lies in console RAM: host-order words holding two
    // 16-bit samples each; the output side puts them in order.
    void (*queue_samples)(int16_t* samples, size_t sample_count);
    size_t (*get_frames_remaining)();
    void (*set_frequency)(uint32_t rate);
};

void set_audio_callbacks(const audio_callbacks_t& callbacks);
void init_audio();
void set_audio_frequency(uint32_t frequency);
void queue_audio_buffer(uint8_t* rdram, uint32_t buffer_address, uint32_t byte_count);
// Bytes still to play before the next buffer is needed, as the game reads it.
uint32_t get_remaining_audio_bytes();

} // namespace divederirid

extern "C" {
void osAiSetFrequency_dideve(uint8_t* rdram, dideve_context* ctx);
void osAiSetNextBuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osAiGetLength_dideve(uint8_t* rdram, dideve_context* ctx);
void osAiGetStatus_dideve(uint8_t* rdram, dideve_context* ctx);
}
