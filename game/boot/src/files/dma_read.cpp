// Copies a known ROM range in chunks, telling the product layer before and
// after so that it can map code and rewrite fresh data.
#include "file_layout.hpp"
#include "../boot_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t frame_size = 0x58;
// The message block takes 0x18 bytes, up to frame_rom; the outgoing stack arguments lie below it.
constexpr uint32_t frame_io_message = 0x20;
constexpr uint32_t frame_rom = 0x38;
constexpr uint32_t frame_destination = 0x3C;
constexpr uint32_t frame_remaining = 0x40;
constexpr uint32_t frame_start_rom = 0x44;
constexpr uint32_t frame_start_destination = 0x48;
constexpr uint32_t frame_size_word = 0x4C;

} // namespace

// a0 ROM address, a1 destination, a2 size.
extern "C" void dma_read(uint8_t* rdram, dideve_context* ctx) {
    // Returns once the whole range is copied and sets no result. Progress lives in frame words,
    // since no C++ local is carried across the wait in the loop.
    QUARN_RESUMABLE(dma_read, 0x800016B8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_rom) = low(ctx->r4);
        frame_word(rdram, ctx, frame_destination) = low(ctx->r5);
        frame_word(rdram, ctx, frame_remaining) = low(ctx->r6);
        frame_word(rdram, ctx, frame_start_rom) = low(ctx->r4);
        frame_word(rdram, ctx, frame_start_destination) = low(ctx->r5);
        frame_word(rdram, ctx, frame_size_word) = low(ctx->r6);
        // Runs before the first byte moves, and with the whole range rather than per chunk. A size
        // of 0 skips the loop but still makes both product calls.
        quarn_on_code_dma(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
        while (frame_word(rdram, ctx, frame_remaining) != 0) {
            {
                const uint32_t remaining = frame_word(rdram, ctx, frame_remaining);
                // The last chunk is what is left, so the unsigned count lands exactly on 0: 0x9000
                // goes as 0x4000, 0x4000, 0x1000.
                const uint32_t chunk = remaining < fs::dma_chunk ? remaining : fs::dma_chunk;
                const uint32_t destination = frame_word(rdram, ctx, frame_destination);
                set_arguments(ctx, destination, chunk);
                // The DMA writes RAM behind the CPU's data cache; without this, old cached lines
                // could hide or overwrite the new bytes.
                osInvalDCache_dideve(rdram, ctx);
                // The message block is in this frame, which must stay open until the transfer has
                // finished.
                set_arguments(ctx, low(ctx->r29) + frame_io_message, 0, pi_direction_read,
                              frame_word(rdram, ctx, frame_rom));
                // osPiStartDma(message, priority, direction, ROM, destination, size, queue).
                outgoing_argument(rdram, ctx, fifth_argument) = destination;
                outgoing_argument(rdram, ctx, sixth_argument) = chunk;
                outgoing_argument(rdram, ctx, seventh_argument) = dma_queue;
                osPiStartDma_dideve(rdram, ctx);
                set_arguments(ctx, dma_queue, 0, mesg_block);
            }
            // osPiStartDma only queues the transfer; its completion message arrives on dma_queue.
            // Waiting here keeps one chunk in flight at a time.
            QUARN_BLOCK(wait, osRecvMesg_dideve);
            {
                // The chunk's size is still in its argument slot.
                const uint32_t chunk = outgoing_argument(rdram, ctx, sixth_argument);
                frame_word(rdram, ctx, frame_rom) += chunk;
                frame_word(rdram, ctx, frame_destination) += chunk;
                frame_word(rdram, ctx, frame_remaining) -= chunk;
            }
        }
        // Passes the end of each range, ROM first, from the saved start values and size.
        quarn_on_dma_done(rdram, frame_word(rdram, ctx, frame_start_rom) + frame_word(rdram, ctx, frame_size_word),
                          frame_word(rdram, ctx, frame_start_destination) + frame_word(rdram, ctx, frame_size_word));
        close_frame(ctx, frame_size);
    }
}
