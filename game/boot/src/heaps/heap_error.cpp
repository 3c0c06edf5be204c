// The game's default heap error routine: a message per kind, and for
// running out of memory a band of both frame buffers in the heap's colour.
#include "../boot_code.hpp"
#include "heap_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Frame of the out-of-memory repaint: the band's colour.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_colour = 0x18;

uint16_t heap_colour(uint8_t* rdram, uint32_t heap_record) {
    if (heap_record == word(rdram, main_heap))
        return 0x07C0;
    if (heap_record == word(rdram, arena_a_heap))
        return 0x003E;
    if (heap_record == word(rdram, sound_arena_heap))
        return 0xFFC0;
    if (heap_record == word(rdram, arena_b_heap))
        return 0xF83E;
    return 0;
}

} // namespace

// a0 heap, a1 kind (read as an unsigned halfword), a2 detail.
extern "C" void heap_error(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(heap_error, 0x80002580) {
        {
            const uint32_t kind = low(ctx->r5) & 0xFFFF;
            const uint32_t detail = low(ctx->r6);
            if (kind >= 1 && kind <= 6) {
                print_debug(rdram, ctx, message_heap_kinds[kind - 1], detail);
                return;
            }
            if (kind != heap::out_of_memory)
                return;
            const uint16_t colour = heap_colour(rdram, low(ctx->r4));
            print_debug(rdram, ctx, message_heap_out_of_memory, detail);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_colour) = colour;
        }
        // The game repaints for good; between coats the thread lets the
        // runtime deliver its events, so the rest of the console keeps
        // running around the stopped game.
        for (;;) {
            paint_band(rdram, static_cast<uint16_t>(frame_word(rdram, ctx, frame_colour)));
            QUARN_BLOCK(repaint_wait, idle_briefly);
        }
    }
}
