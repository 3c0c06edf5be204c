// Freeing: the block leaves the allocated list, joins the address-ordered
// free list and merges with free neighbours that touch it.
#include "../boot_code.hpp"
#include "heap_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Returns a user address to its heap: the address is checked against the heap's range and
// allocated list, then its block moves to the free list and is joined with adjacent free blocks.
// Anything that fails the checks leaves the lists untouched and is reported through the heap's
// error routine. The free list must stay sorted by address, since merging looks only at the two
// list neighbours.
constexpr uint32_t frame_size = 0x20;

// Linear in the number of allocated blocks. A block freed twice is no longer found here, so the
// second call reports free_of_stranger.
bool is_allocated(uint8_t* rdram, uint32_t heap_record, uint32_t block) {
    for (uint32_t at = word(rdram, heap_record + heap::allocated_head); at != 0; at = word(rdram, at + heap::next)) {
        if (at == block)
            return true;
    }
    return false;
}

void unlink_allocated(uint8_t* rdram, uint32_t heap_record, uint32_t block) {
    const uint32_t before = word(rdram, block + heap::previous);
    const uint32_t after = word(rdram, block + heap::next);
    if (before != 0)
        word(rdram, before + heap::next) = after;
    else
        word(rdram, heap_record + heap::allocated_head) = after;
    if (after != 0)
        word(rdram, after + heap::previous) = before;
}

// `second` directly follows `first` in memory and in the free list.
void absorb(uint8_t* rdram, uint32_t first, uint32_t second) {
    const uint32_t after = word(rdram, second + heap::next);
    // The second header becomes user space as well: sizes 0x40 and 0x60 merge into 0xC0.
    word(rdram, first + heap::size) += word(rdram, second + heap::size) + heap::header_size;
    word(rdram, first + heap::next) = after;
    if (after != 0)
        word(rdram, after + heap::previous) = first;
}

bool touches(uint8_t* rdram, uint32_t first, uint32_t second) {
    return first + heap::header_size + word(rdram, first + heap::size) == second;
}

void release(uint8_t* rdram, uint32_t heap_record, uint32_t block) {
    // Must come first: the same two link fields are overwritten below with the free list's
    // neighbours.
    unlink_allocated(rdram, heap_record, block);
    uint32_t before = 0;
    uint32_t after = word(rdram, heap_record + heap::free_head);
    // Stops at the first free block above this one; before stays 0 when the block becomes the new
    // head.
    while (after != 0 && after < block) {
        before = after;
        after = word(rdram, after + heap::next);
    }
    word(rdram, block + heap::previous) = before;
    word(rdram, block + heap::next) = after;
    if (before != 0)
        word(rdram, before + heap::next) = block;
    else
        word(rdram, heap_record + heap::free_head) = block;
    if (after != 0)
        word(rdram, after + heap::previous) = block;

    // The lower neighbour is merged first, and merged then names the block that survived. Its
    // grown size lets the second test find the upper neighbour, so a block filling the gap between
    // two free ones leaves a single block.
    uint32_t merged = block;
    if (before != 0 && touches(rdram, before, block)) {
        absorb(rdram, before, block);
        merged = before;
    }
    if (after != 0 && touches(rdram, merged, after))
        absorb(rdram, merged, after);
}

} // namespace

// a0 user address, a1 heap.
extern "C" void func_800028F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800028F0, 0x800028F0) {
        open_frame(ctx, frame_size);
        {
            const uint32_t user = low(ctx->r4);
            const uint32_t heap_record = low(ctx->r5);
            const uint32_t block = user - heap::header_size;
            uint32_t kind = heap::free_of_stranger;
            if (user == 0)
                kind = heap::free_of_null;
            else if (user >= heap_record && user <= heap_record + word(rdram, heap_record + heap::capacity) &&
                     is_allocated(rdram, heap_record, block)) {
                release(rdram, heap_record, block);
                close_frame(ctx, frame_size);
                return;
            }
            // a0 changes from the user address to the heap here, which the call below needs to
            // find the error routine. The detail is the user address, not the header's.
            set_arguments(ctx, heap_record, kind, user);
        }
        QUARN_CALL_INDIRECT(report, word(rdram, low(ctx->r4) + heap::error_routine));
        close_frame(ctx, frame_size);
    }
}

extern "C" void func_80002AB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002AB0, 0x80002AB0) {
        // a0 already holds the user address; only the heap is filled in, sign-extended as a MIPS
        // word load leaves it.
        ctx->r5 = sign_extend(word(rdram, main_heap));
        QUARN_CALL(release, func_800028F0);
    }
}
