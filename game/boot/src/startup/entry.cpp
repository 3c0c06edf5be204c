// The game's entry and its first console thread: memory cleared and laid
// out, the idle thread started, and the idle thread bringing up the system
// thread before it parks for good.
#include "../boot_code.hpp"

#include <boot/names.hpp>

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t audio_frequency = 22050;

constexpr uint32_t boot_main_frame_size = 0x20;
constexpr uint32_t idle_thread_frame_size = 0x20;

} // namespace

extern "C" void dideve_entrypoint(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(dideve_entrypoint, 0x80000400) {
        // The zero-initialised data, from its first word to the bank area.
        for (uint32_t address = pad_read_request; address < bank_area_start; address += 8) {
            word(rdram, address) = 0;
            word(rdram, address + 4) = 0;
        }
        ctx->r10 = sign_extend(boot_main_address);
        ctx->r29 = sign_extend(main_segment_dma_request); // the boot stack's top
        QUARN_CALL_INDIRECT(boot, boot_main_address);
    }
}

extern "C" void boot_main(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(boot_main, 0x80001230) {
        open_frame(ctx, boot_main_frame_size);
        osInitialize_dideve(rdram, ctx);
        set_arguments(ctx, 1);
        osViBlack_dideve(rdram, ctx);
        set_arguments(ctx, audio_frequency);
        osAiSetFrequency_dideve(rdram, ctx);
        word(rdram, boot_cleared_word) = 0;
        set_arguments(ctx, main_heap_memory, main_heap_size);
        heap_init(rdram, ctx);
        create_thread(rdram, ctx, idle_thread_record, 1, idle_thread_address, idle_thread_stack, 81);
        set_arguments(ctx, idle_thread_record);
        QUARN_BLOCK(start_idle, quarn_osStartThread);
        close_frame(ctx, boot_main_frame_size);
    }
}

// Thread 1.
extern "C" void idle_thread(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(idle_thread, 0x800012C4) {
        open_frame(ctx, idle_thread_frame_size);
        set_arguments(ctx, 150, pi_command_queue, pi_command_messages, 200);
        osCreatePiManager_dideve(rdram, ctx);
        create_thread(rdram, ctx, dispatcher_thread_record, 7, process_dispatcher_entry, pi_command_messages, 10);
        create_thread(rdram, ctx, sched_thread_record, 6, sched_thread_address, sched_thread_stack, 80);
        set_arguments(ctx, sched_thread_record);
        QUARN_BLOCK(start_system, quarn_osStartThread);
        // At priority 0 every other thread runs first.
        set_arguments(ctx, 0, 0);
        QUARN_BLOCK(lower_priority, quarn_osSetThreadPri);
        QUARN_BLOCK(halt, halt_for_good);
    }
}

extern "C" void func_80014100(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, requested_arena_layout) = low(ctx->r4);
}

extern "C" void func_800011E0(uint8_t*, dideve_context*) {}
extern "C" void func_800011E8(uint8_t*, dideve_context*) {}
extern "C" void func_800011F0(uint8_t*, dideve_context*) {}
