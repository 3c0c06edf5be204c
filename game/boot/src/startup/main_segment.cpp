// Loads the main code segment by one DMA, clears its data while the DMA
// runs, then reads the file table and creates the first game process. The
// segment's functions answer calls at their addresses once it is copied, so
// the routines called after the DMA are called by address.
#include "../boot_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t frame_size = 0x28;

} // namespace

extern "C" void load_main_segment(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(load_main_segment, 0x80004970) {
        open_frame(ctx, frame_size);
        // The product learns what the copy brings before it starts.
        quarn_on_code_dma(rdram, main_segment_rom, main_segment_code, main_segment_image_size);
        set_arguments(ctx, main_segment_code, main_segment_code_size);
        osInvalICache_dideve(rdram, ctx);
        set_arguments(ctx, main_segment_data, main_segment_data_size);
        osInvalDCache_dideve(rdram, ctx);
        set_arguments(ctx, main_segment_dma_request, 0, pi_direction_read, main_segment_rom);
        // osPiStartDma(message, priority, direction, ROM, destination, size, queue).
        outgoing_argument(rdram, ctx, fifth_argument) = main_segment_code;
        outgoing_argument(rdram, ctx, sixth_argument) = main_segment_image_size;
        outgoing_argument(rdram, ctx, seventh_argument) = dma_queue;
        osPiStartDma_dideve(rdram, ctx);
        set_arguments(ctx, best_marks, main_segment_bss_size);
        _bzero(rdram, ctx);
        set_arguments(ctx, dma_queue, 0, mesg_block);
        QUARN_BLOCK(wait_dma, osRecvMesg_dideve);
        set_arguments(ctx, file_system_rom);
        QUARN_CALL(file_system, fs_init);
        call_routine(rdram, ctx, switch_poll_reset_routine);
        call_routine(rdram, ctx, sprite_pool_reset_routine);
        set_arguments(ctx, first_process_argument, first_process_kind, first_process_entry, 0);
        // The process's further arguments.
        outgoing_argument(rdram, ctx, fifth_argument) = 0;
        outgoing_argument(rdram, ctx, sixth_argument) = 0;
        outgoing_argument(rdram, ctx, seventh_argument) = 0;
        QUARN_CALL_INDIRECT(first_process, process_create_routine);
        close_frame(ctx, frame_size);
    }
}
