// The audio manager's start-up: sample DMA, the synthesizer (built once),
// the frame sizes, the command list and output buffers from the audio heap,
// and the audio thread.
#include "manager.hpp"

#include <resumable/resumable.hpp>

using namespace boot;
using namespace boot::audio;

namespace {

constexpr uint32_t margin_percent = 15;
constexpr uint32_t audio_thread_id = 3;
constexpr uint32_t audio_thread_stack_size = 0x2000;

// Frame of audio_init: the synthesizer configuration it hands on.
constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_synth_config = 0x20;

} // namespace

// a0 configuration, a1 retraces per second, a2 effect type (the synthesizer
// always gets the custom effect in its place).
extern "C" void audio_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(audio_init, 0x8000B0E0) {
        open_frame(ctx, frame_size);
        {
            const uint32_t config = low(ctx->r4);
            const uint32_t retraces_per_second = low(ctx->r5);
            const auto effect_type = static_cast<uint8_t>(ctx->r6);
            const uint32_t synth_config = low(ctx->r29) + frame_synth_config;
            set_arguments(ctx, word(rdram, config + audio_config::dma_buffers),
                          word(rdram, config + audio_config::dma_buffer_bytes));
            func_8000AAD0(rdram, ctx);
            word(rdram, synth_config + synth_config::dma_new) = low(ctx->r2);
            word(rdram, synth_config + synth_config::virtual_voices) = word(rdram, config + audio_config::voices);
            word(rdram, synth_config + synth_config::physical_voices) = word(rdram, config + audio_config::voices);
            word(rdram, synth_config + synth_config::events) = word(rdram, config + audio_config::events);
            byte(rdram, synth_config + synth_config::effect_type) = effect_type;
            set_arguments(ctx, word(rdram, config + audio_config::output_rate));
            osAiSetFrequency_dideve(rdram, ctx);
            const uint32_t rate = low(ctx->r2);
            word(rdram, synth_config + synth_config::output_rate) = rate;
            word(rdram, synth_config + synth_config::heap) = audio_heap;
            set_arguments(ctx, synth_globals, synth_config);
            audio_globals_init(rdram, ctx);

            set_arguments(ctx, word(rdram, config + audio_config::retraces_per_frame), rate, retraces_per_second,
                          margin_percent);
            func_8000B4E0(rdram, ctx);
            const uint32_t buffer_samples = low(ctx->r2);
            word(rdram, audio_command_list) =
                music_allocate(rdram, word(rdram, config + audio_config::command_capacity) * 8);
            const uint32_t buffers = music_allocate(rdram, out_buffer::count * out_buffer::size);
            word(rdram, audio_out_buffers) = buffers;
            for (uint32_t i = 0; i < out_buffer::count; ++i)
                word(rdram, buffers + out_buffer::size * i + out_buffer::address) =
                    music_allocate(rdram, buffer_samples * 4);
            const uint32_t stack = music_allocate(rdram, audio_thread_stack_size);
            word(rdram, audio_thread_stack) = stack;

            set_arguments(ctx, audio_thread_record, audio_thread_id, audio_thread_entry, 0);
            outgoing_argument(rdram, ctx, fifth_argument) = stack + audio_thread_stack_size;
            outgoing_argument(rdram, ctx, sixth_argument) = word(rdram, config + audio_config::priority);
            osCreateThread_dideve(rdram, ctx);
            set_arguments(ctx, audio_thread_record);
        }
        // The audio thread outranks the music library's caller and runs at
        // once, up to its first wait.
        QUARN_BLOCK(start_thread, quarn_osStartThread);
        close_frame(ctx, frame_size);
    }
}

// a0 globals, a1 synthesizer configuration. The synthesizer is built only
// the first time.
extern "C" void audio_globals_init(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t globals = low(ctx->r4);
    const uint32_t config = low(ctx->r5);
    if (word(rdram, synth_globals_word) == 0)
        word(rdram, synth_globals_word) = globals;
    if (word(rdram, synth_driver_word) != 0)
        return;
    set_arguments(ctx, config);
    func_8000A9D4(rdram, ctx);
    word(rdram, synth_driver_copy) = globals;
    word(rdram, synth_driver_word) = globals;
    set_arguments(ctx, config);
    func_8000A2E8(rdram, ctx);
}

// a0 synthesizer configuration: the custom effect from the game's start
// table; v0 = that table.
extern "C" void func_8000A9D4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t config = low(ctx->r4);
    byte(rdram, config + synth_config::effect_type) = effect_custom;
    word(rdram, config + synth_config::effect_table) = effect_start_table;
    set_result(ctx, effect_start_table);
}
