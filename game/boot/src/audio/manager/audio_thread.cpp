// The audio thread (console thread 3): once per retrace it hands the buffer
// finished in the last frame to the audio interface, sizes the next frame by
// the output queue's fill, lets the synthesizer write its command list and
// runs the list as an audio task. Three output buffers rotate.
#include "manager.hpp"

#include <resumable/resumable.hpp>

using namespace boot;
using namespace boot::audio;

namespace {

// Frame: the buffer index, the frame's command count (zero in the first
// frame: the stack comes from the zeroed audio heap), the samples queued
// and the task descriptor.
constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_index = 0x18;
constexpr uint32_t frame_count = 0x1C;
constexpr uint32_t frame_queued = 0x20;
constexpr uint32_t frame_descriptor = 0x28;

uint32_t table_routine(uint8_t* rdram, uint32_t entry) { return word(rdram, word(rdram, audio_sched_table) + entry); }

uint32_t current_buffer(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, audio_out_buffers) + out_buffer::size * frame_word(rdram, ctx, frame_index);
}

} // namespace

extern "C" void audio_thread(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(audio_thread, 0x8000B218) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_index) = 0;
        QUARN_CALL_INDIRECT(install, table_routine(rdram, sched_table::install));
        for (;;) {
            QUARN_CALL_INDIRECT(wait, table_routine(rdram, sched_table::wait));
            while (word(rdram, rsp_halt) != 0) {
                quarn_count(5);
                QUARN_CALL_INDIRECT(wait_halted, table_routine(rdram, sched_table::wait));
            }
            {
                quarn_osAiGetStatus(rdram, ctx);
                const uint32_t status = low(ctx->r2);
                quarn_osAiGetLength(rdram, ctx);
                frame_word(rdram, ctx, frame_queued) = low(ctx->r2) / 4;
                // The output is full: wait for another retrace.
                if ((status & 0x80000000u) != 0)
                    continue;
            }
            quarn_count(4);
            QUARN_CALL(collect_dma, func_8000AC44);
            {
                const uint32_t finished = word(rdram, audio_finished_buffer);
                if (finished != 0 && frame_word(rdram, ctx, frame_count) != 0) {
                    set_arguments(ctx, word(rdram, finished + out_buffer::address),
                                  word(rdram, finished + out_buffer::samples) * 4);
                    osAiSetNextBuffer_dideve(rdram, ctx);
                }
                const uint32_t samples = samples_for_frame(rdram, frame_word(rdram, ctx, frame_queued));
                const uint32_t buffer = current_buffer(rdram, ctx);
                word(rdram, buffer + out_buffer::samples) = samples;
                const uint32_t output = physical(rdram, ctx, word(rdram, buffer + out_buffer::address));
                set_arguments(ctx, word(rdram, audio_command_list), low(ctx->r29) + frame_count, output, samples);
            }
            QUARN_CALL(synthesize, func_8000E170);
            quarn_count(frame_word(rdram, ctx, frame_count) != 0 ? 6 : 7);
            if (frame_word(rdram, ctx, frame_count) != 0) {
                {
                    const uint32_t list = word(rdram, audio_command_list);
                    const uint32_t descriptor = low(ctx->r29) + frame_descriptor;
                    word(rdram, descriptor + task_desc::list) = list;
                    word(rdram, descriptor + task_desc::list_bytes) = (low(ctx->r2) - list) & ~7u;
                    word(rdram, descriptor + task_desc::microcode) = audio_microcode_text;
                    word(rdram, descriptor + task_desc::microcode_data) = audio_microcode_data;
                    set_arguments(ctx, descriptor);
                }
                QUARN_CALL_INDIRECT(run_task, table_routine(rdram, sched_table::run_task));
                word(rdram, audio_finished_buffer) = current_buffer(rdram, ctx);
            }
            frame_word(rdram, ctx, frame_index) = (frame_word(rdram, ctx, frame_index) + 1) % out_buffer::count;
        }
    }
}
