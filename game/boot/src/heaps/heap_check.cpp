// The heap check: both lists walked for damaged blocks and broken links.
#include "../boot_code.hpp"
#include "heap_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Walks a heap's free list and then its allocated list, testing each block's address and guard
// words, then whether its neighbours link back to it. Findings go to the routine stored in the
// heap record, with the heap, the kind and the block as arguments. A damaged block ends the whole
// check, while a broken link is reported and the walk goes on. Progress is kept in the console
// stack frame and read back after each report.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_heap = 0x18;
constexpr uint32_t frame_block = 0x1C;
constexpr uint32_t frame_list = 0x20; // 0 the free list, 1 the allocated list

bool damaged(uint8_t* rdram, uint32_t heap_record, uint32_t block) {
    // The range test comes first so that guards are not read through a wild address. The upper
    // bound is inclusive: a heap at 0x80100000 with capacity 0xFC0 admits blocks up to 0x80100FC0.
    if (block < heap_record || block > heap_record + word(rdram, heap_record + heap::capacity))
        return true;
    return word(rdram, block + heap::guard_front) != heap::front_guard_value ||
           word(rdram, block + heap::guard_middle) != heap::middle_guard_value ||
           word(rdram, block + heap::guard_back) != heap::back_guard_value;
}

uint32_t list_head(uint8_t* rdram, uint32_t heap_record, uint32_t list) {
    return word(rdram, heap_record + (list == 0 ? heap::free_head : heap::allocated_head));
}

// Follows the free list without testing or reporting anything; the result is 0 once the list ends,
// also for an empty one.
uint32_t walk_to_end(uint8_t* rdram, uint32_t heap_record) {
    for (uint32_t block = word(rdram, heap_record + heap::free_head); block != 0;)
        block = word(rdram, block + heap::next);
    return 0;
}

} // namespace

extern "C" void func_80002B1C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002B1C, 0x80002B1C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_heap) = low(ctx->r4);
        frame_word(rdram, ctx, frame_list) = 0;
        frame_word(rdram, ctx, frame_block) = list_head(rdram, low(ctx->r4), 0);
        for (;;) {
            {
                const uint32_t heap_record = frame_word(rdram, ctx, frame_heap);
                const uint32_t block = frame_word(rdram, ctx, frame_block);
                if (block == 0) {
                    // Block 0 ends a list. After the free list the walk restarts at the allocated
                    // head; after the allocated list it is done, so two empty lists pass without a
                    // report.
                    if (frame_word(rdram, ctx, frame_list) == 1)
                        break;
                    frame_word(rdram, ctx, frame_list) = 1;
                    frame_word(rdram, ctx, frame_block) = list_head(rdram, heap_record, 1);
                    continue;
                }
                set_arguments(ctx, heap_record, heap::damaged_block, block);
                ctx->r7 = damaged(rdram, heap_record, block);
            }
            if (ctx->r7 != 0) {
                QUARN_CALL_INDIRECT(damage, word(rdram, low(ctx->r4) + heap::error_routine));
                // Leaves the outer loop, skipping the allocated list too if it was not reached:
                // the links of a damaged header may be garbage.
                break;
            }
            {
                const uint32_t block = frame_word(rdram, ctx, frame_block);
                const uint32_t after = word(rdram, block + heap::next);
                set_arguments(ctx, frame_word(rdram, ctx, frame_heap), heap::broken_link, block);
                // The last block has no successor to ask, so 0 counts as intact.
                ctx->r7 = after != 0 && word(rdram, after + heap::previous) != block;
            }
            if (ctx->r7 != 0) {
                QUARN_CALL_INDIRECT(next_link, word(rdram, low(ctx->r4) + heap::error_routine));
            }
            {
                const uint32_t block = frame_word(rdram, ctx, frame_block);
                const uint32_t before = word(rdram, block + heap::previous);
                set_arguments(ctx, frame_word(rdram, ctx, frame_heap), heap::broken_link, block);
                ctx->r7 = before != 0 && word(rdram, before + heap::next) != block;
            }
            if (ctx->r7 != 0) {
                QUARN_CALL_INDIRECT(previous_link, word(rdram, low(ctx->r4) + heap::error_routine));
            }
            // The link is read again here, after any reports, so a change made by the error
            // routine is followed.
            frame_word(rdram, ctx, frame_block) = word(rdram, frame_word(rdram, ctx, frame_block) + heap::next);
        }
        close_frame(ctx, frame_size);
    }
}

extern "C" void func_80002C64(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80002C64, 0x80002C64) {
        ctx->r4 = sign_extend(word(rdram, main_heap));
        QUARN_CALL(check, func_80002B1C);
    }
}

extern "C" void func_80002AD4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, walk_to_end(rdram, low(ctx->r4)));
}

extern "C" void func_80002AF4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, walk_to_end(rdram, word(rdram, main_heap)));
}
