// The audio thread's default way to the game's scheduler: a client with a
// retrace queue and a task-done queue, the wait for the next retrace, and
// an audio task run to its end.
#include "manager.hpp"

#include "../../scheduler/scheduler_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;
using namespace boot::audio;

namespace {

void create_queue(uint8_t* rdram, dideve_context* ctx, uint32_t queue, uint32_t slots) {
    set_arguments(ctx, queue, slots, sched_client::queue_slots);
    osCreateMesgQueue_dideve(rdram, ctx);
}

uint32_t client(uint8_t* rdram) { return word(rdram, audio_sched_client); }

// Frame of audio_wait_retrace: the message received.
constexpr uint32_t wait_frame_size = 0x20;
constexpr uint32_t wait_message = 0x18;

// Frame of func_8000B000: the scheduler's task record (0x68 bytes), then
// the word its reply names.
constexpr uint32_t task_frame_size = 0x88;
constexpr uint32_t task_record = 0x10;
constexpr uint32_t task_reply_word = 0x78;
constexpr uint32_t task_flags_audio = 2;
constexpr uint32_t microcode_size = 0x1000;
constexpr uint16_t retrace_message_type = 1;

} // namespace

extern "C" void __OsSchedInstall(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = music_allocate(rdram, sched_client::size);
    word(rdram, audio_sched_client) = record;
    create_queue(rdram, ctx, record + sched_client::retrace_queue, record + sched_client::retrace_messages);
    create_queue(rdram, ctx, record + sched_client::done_queue, record + sched_client::done_messages);
    set_arguments(ctx, word(rdram, audio_scheduler), record, record + sched_client::retrace_queue);
    osScAddClient(rdram, ctx);
}

// Waits for a retrace message; each wait also drops one surplus message, so
// retraces that piled up are not answered one by one.
extern "C" void audio_wait_retrace(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(audio_wait_retrace, 0x8000AFA0) {
        open_frame(ctx, wait_frame_size);
        do {
            set_arguments(ctx, client(rdram) + sched_client::retrace_queue, low(ctx->r29) + wait_message, mesg_block);
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            quarn_count(2);
            set_arguments(ctx, client(rdram) + sched_client::retrace_queue, 0, mesg_noblock);
            QUARN_BLOCK(drop_surplus, osRecvMesg_dideve);
        } while (half(rdram, frame_word(rdram, ctx, wait_message)) != retrace_message_type);
        quarn_count(3);
        close_frame(ctx, wait_frame_size);
    }
}

// a0 task descriptor: runs the audio task through the scheduler and returns
// when it is done.
extern "C" void func_8000B000(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000B000, 0x8000B000) {
        open_frame(ctx, task_frame_size);
        {
            const uint32_t descriptor = low(ctx->r4);
            const uint32_t task = low(ctx->r29) + task_record;
            word(rdram, task + sc::task_next) = 0;
            word(rdram, task + sc::task_flags) = task_flags_audio;
            auto& os_task = *reinterpret_cast<OSTask*>(rdram + dideve::memory::host_offset(task + sc::task_descriptor));
            os_task.type = sc::type_audio;
            os_task.flags = 0;
            os_task.boot_microcode = boot_microcode;
            os_task.boot_microcode_size = boot_microcode_size;
            os_task.microcode = word(rdram, descriptor + task_desc::microcode);
            os_task.microcode_size = microcode_size;
            os_task.microcode_data = word(rdram, descriptor + task_desc::microcode_data);
            os_task.microcode_data_size = microcode_data_size;
            os_task.stack_buffer = 0;
            os_task.stack_buffer_size = 0;
            os_task.output_buffer = 0;
            os_task.output_buffer_size = 0;
            os_task.command_data = word(rdram, descriptor + task_desc::list);
            os_task.command_data_size = word(rdram, descriptor + task_desc::list_bytes);
            os_task.yield_buffer = 0;
            os_task.yield_buffer_size = 0;
            word(rdram, task + sc::task_reply_queue) = client(rdram) + sched_client::done_queue;
            word(rdram, task + sc::task_reply) = low(ctx->r29) + task_reply_word;
            set_arguments(ctx, word(rdram, audio_scheduler));
            func_8000612C(rdram, ctx);
            set_arguments(ctx, low(ctx->r2), task, mesg_block);
        }
        QUARN_BLOCK(send, osSendMesg_dideve);
        set_arguments(ctx, client(rdram) + sched_client::done_queue, 0, mesg_block);
        QUARN_BLOCK(receive, osRecvMesg_dideve);
        close_frame(ctx, task_frame_size);
    }
}
