// First-fit allocation with splitting, one two-frame wait when nothing fits,
// then the out-of-memory report.
#include "../boot_code.hpp"
#include "heap_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Frame of heap_alloc.
constexpr uint32_t frame_size = 0x28;
// What must outlast a suspended call is kept in these stack words; C++ locals stay in blocks that
// close before it.
constexpr uint32_t frame_request = 0x18;
constexpr uint32_t frame_heap = 0x1C;
constexpr uint32_t frame_waited = 0x20;

// A zero previous link marks the head, so the heap record is updated instead of a neighbour. The
// block's own links stay stale until take_first_fit rewrites them.
void unlink_free(uint8_t* rdram, uint32_t heap_record, uint32_t block) {
    const uint32_t before = word(rdram, block + heap::previous);
    const uint32_t after = word(rdram, block + heap::next);
    if (before != 0)
        word(rdram, before + heap::next) = after;
    else
        word(rdram, heap_record + heap::free_head) = after;
    if (after != 0)
        word(rdram, after + heap::previous) = before;
}

// The rest of a split block takes the taken block's place in the free list.
void split(uint8_t* rdram, uint32_t heap_record, uint32_t block, uint32_t request) {
    const uint32_t rest = block + heap::header_size + request;
    const uint32_t before = word(rdram, block + heap::previous);
    const uint32_t after = word(rdram, block + heap::next);
    word(rdram, rest + heap::guard_front) = heap::front_guard_value;
    word(rdram, rest + heap::guard_middle) = heap::middle_guard_value;
    word(rdram, rest + heap::guard_back) = heap::back_guard_value;
    // Reads the old size, so it must come before the block's size is cut to the request. The new
    // header is paid for out of the block: the rest gets size - request - header_size.
    word(rdram, rest + heap::size) = word(rdram, block + heap::size) - request - heap::header_size;
    word(rdram, rest + heap::previous) = before;
    word(rdram, rest + heap::next) = after;
    if (before != 0)
        word(rdram, before + heap::next) = rest;
    else
        word(rdram, heap_record + heap::free_head) = rest;
    if (after != 0)
        word(rdram, after + heap::previous) = rest;
    word(rdram, block + heap::size) = request;
}

// The user address of a block taken for `request` bytes, or 0 when none fits.
uint32_t take_first_fit(uint8_t* rdram, uint32_t heap_record, uint32_t request) {
    uint32_t block = word(rdram, heap_record + heap::free_head);
    // Takes the first block large enough in list order, not the tightest one.
    while (block != 0 && word(rdram, block + heap::size) < request)
        block = word(rdram, block + heap::next);
    if (block == 0)
        return 0;
    const uint32_t remainder = word(rdram, heap_record + heap::minimum_remainder);
    // Splits only when the rest would hold more than the minimum remainder after its header, which
    // also keeps the subtraction in split from wrapping. With a remainder of 16 and a request of
    // 64, a block of exactly 80 plus header_size is handed out whole and keeps its full size.
    if (word(rdram, block + heap::size) > request + remainder + heap::header_size)
        split(rdram, heap_record, block, request);
    else
        unlink_free(rdram, heap_record, block);
    // The block becomes the head of the allocated list. This overwrites its free-list links, so it
    // has to follow the split or unlink that reads them.
    const uint32_t newest = word(rdram, heap_record + heap::allocated_head);
    word(rdram, block + heap::previous) = 0;
    word(rdram, block + heap::next) = newest;
    if (newest != 0)
        word(rdram, newest + heap::previous) = block;
    word(rdram, heap_record + heap::allocated_head) = block;
    return block + heap::header_size;
}

} // namespace

// a0 byte count, a1 heap record → v0 user address just past the block header, or 0 on failure.
extern "C" void heap_alloc(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(heap_alloc, 0x800026A8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_heap) = low(ctx->r5);
        if (low(ctx->r5) == 0) {
            print_debug(rdram, ctx, message_heap_null);
            set_result(ctx, 0);
            close_frame(ctx, frame_size);
            return;
        }
        {
            const uint32_t granule = word(rdram, low(ctx->r5) + heap::granule);
            uint32_t request = low(ctx->r4);
            // Rounds up to a multiple of the granule: 20 with granule 16 gives 35 / 16 * 16 = 32.
            // A granule of 0 skips this and so avoids a division by zero.
            if (granule != 0)
                request = (request + granule - 1) / granule * granule;
            frame_word(rdram, ctx, frame_request) = request;
            frame_word(rdram, ctx, frame_waited) = 0;
        }
        for (;;) {
            {
                const uint32_t user =
                    take_first_fit(rdram, frame_word(rdram, ctx, frame_heap), frame_word(rdram, ctx, frame_request));
                if (user != 0) {
                    set_result(ctx, user);
                    close_frame(ctx, frame_size);
                    return;
                }
            }
            // The second failed search ends the loop, so a caller waits at most once.
            if (frame_word(rdram, ctx, frame_waited) != 0)
                break;
            frame_word(rdram, ctx, frame_waited) = 1;
            // Another process may free memory meanwhile.
            set_arguments(ctx, 2);
            // The next pass searches from the free head again, since the list may have changed
            // during the wait.
            QUARN_CALL_INDIRECT(wait_frames, process_sleep_routine);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_heap), heap::out_of_memory,
                      frame_word(rdram, ctx, frame_request));
        // The heap is read back from a0, set just above. If the routine returns, v0 is overwritten
        // with 0.
        QUARN_CALL_INDIRECT(report, word(rdram, low(ctx->r4) + heap::error_routine));
        set_result(ctx, 0);
        close_frame(ctx, frame_size);
    }
}

// Passes a0 and a1 through untouched, so the caller names the heap.
extern "C" void func_8000288C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000288C, 0x8000288C) { QUARN_CALL(allocate, heap_alloc); }
}

extern "C" void malloc_dideve(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(malloc_dideve, 0x800028A8) {
        // Replaces the caller's a1 with the main heap, sign-extended as a 32-bit address is held
        // in a 64-bit register. While that word is 0, heap_alloc prints its message and returns 0.
        ctx->r5 = sign_extend(word(rdram, main_heap));
        QUARN_CALL(allocate, heap_alloc);
    }
}

// Does the same as malloc_dideve under its own console address.
extern "C" void func_800028CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800028CC, 0x800028CC) {
        ctx->r5 = sign_extend(word(rdram, main_heap));
        QUARN_CALL(allocate, heap_alloc);
    }
}
