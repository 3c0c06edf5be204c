// The polling ROM read of plain files: the dispatcher is stopped and the
// caller raised to 90 so that the transfer completes before any game process
// resumes; a transfer that never completes is abandoned, never waited on.
#include "file_layout.hpp"
#include "../boot_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t frame_size = 0x60;
// The transfer record has 0x18 bytes here, up to frame_rom; the stack arguments of osPiStartDma
// lie below it.
constexpr uint32_t frame_io_message = 0x20;
constexpr uint32_t frame_rom = 0x38;
constexpr uint32_t frame_destination = 0x3C;
constexpr uint32_t frame_remaining = 0x40;
constexpr uint32_t frame_priority = 0x44;
constexpr uint32_t frame_polls = 0x48;
constexpr uint32_t frame_chunk = 0x4C;
constexpr uint32_t frame_gave_up = 0x50;
constexpr uint32_t frame_message = 0x54;

constexpr uint32_t raised_priority = 90;

} // namespace

// a0 ROM address, a1 destination, a2 size → 0 done, 1 gave up with data left.
extern "C" void func_80001F80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80001F80, 0x80001F80) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_rom) = low(ctx->r4);
        frame_word(rdram, ctx, frame_destination) = low(ctx->r5);
        // Cartridge transfers move whole pairs of bytes, so an odd size is rounded up: 5 becomes
        // 6, and the destination needs room for the extra byte.
        frame_word(rdram, ctx, frame_remaining) = low(ctx->r6) + (low(ctx->r6) & 1);
        frame_word(rdram, ctx, frame_polls) = 0;
        frame_word(rdram, ctx, frame_gave_up) = 0;
        set_arguments(ctx, dispatcher_thread_record);
        quarn_osStopThread(rdram, ctx);
        // Thread 0 means the caller; its priority is kept so that it can be put back at the end.
        set_arguments(ctx, 0);
        osGetThreadPri_dideve(rdram, ctx);
        frame_word(rdram, ctx, frame_priority) = low(ctx->r2);
        set_arguments(ctx, 0, raised_priority);
        QUARN_BLOCK(raise_priority, quarn_osSetThreadPri);
        while (frame_word(rdram, ctx, frame_remaining) != 0 && frame_word(rdram, ctx, frame_gave_up) == 0) {
            {
                const uint32_t remaining = frame_word(rdram, ctx, frame_remaining);
                const uint32_t chunk = remaining < fs::dma_chunk ? remaining : fs::dma_chunk;
                const uint32_t destination = frame_word(rdram, ctx, frame_destination);
                frame_word(rdram, ctx, frame_chunk) = chunk;
                // The destination's cached lines are dropped before the transfer starts. Otherwise
                // a later write-back could overwrite the new data in RAM, or the processor could
                // go on reading old bytes.
                set_arguments(ctx, destination, chunk);
                osInvalDCache_dideve(rdram, ctx);
                set_arguments(ctx, low(ctx->r29) + frame_io_message, 0, pi_direction_read,
                              frame_word(rdram, ctx, frame_rom));
                // osPiStartDma(message, priority, direction, ROM, destination, size, queue).
                outgoing_argument(rdram, ctx, fifth_argument) = destination;
                outgoing_argument(rdram, ctx, sixth_argument) = chunk;
                outgoing_argument(rdram, ctx, seventh_argument) = file_queue;
                osPiStartDma_dideve(rdram, ctx);
            }
            for (;;) {
                set_arguments(ctx, file_queue, low(ctx->r29) + frame_message, mesg_noblock);
                QUARN_BLOCK(poll, osRecvMesg_dideve);
                // A result of 0 means the message arrived; an empty queue gives -1 at once because
                // the call does not block.
                if (low(ctx->r2) == 0)
                    break;
                QUARN_BLOCK(yield, quarn_osYieldThread);
                // The counter is cleared once, before the outer loop, so the limit covers the
                // whole read and not a single chunk. If poll_limit were 100, the 51st empty poll
                // would give up, as 102 exceeds 100.
                frame_word(rdram, ctx, frame_polls) += 2;
                if (frame_word(rdram, ctx, frame_polls) > fs::poll_limit) {
                    frame_word(rdram, ctx, frame_gave_up) = 1;
                    break;
                }
            }
            {
                // The chunk size comes from the frame because the local one ended before the
                // polls.
                const uint32_t chunk = frame_word(rdram, ctx, frame_chunk);
                frame_word(rdram, ctx, frame_rom) += chunk;
                frame_word(rdram, ctx, frame_destination) += chunk;
                frame_word(rdram, ctx, frame_remaining) -= chunk;
            }
        }
        // These steps also run after a give-up and for a size of 0. The caller gets its own
        // priority back before the dispatcher is started again.
        set_arguments(ctx, 0, frame_word(rdram, ctx, frame_priority));
        QUARN_BLOCK(restore_priority, quarn_osSetThreadPri);
        set_arguments(ctx, dispatcher_thread_record);
        QUARN_BLOCK(restart_dispatcher, quarn_osStartThread);
        set_result(ctx, frame_word(rdram, ctx, frame_gave_up) != 0 && frame_word(rdram, ctx, frame_remaining) != 0);
        close_frame(ctx, frame_size);
    }
}
