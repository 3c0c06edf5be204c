// The C library's Shell sort, gaps 2^k − 1 halving down to 1. The comparison
// is game code reached through its console address; both of its calls are
// recorded sites, so everything the passes need lives in the frame.
#include "clib.hpp"

#include <resumable/resumable.hpp>

namespace {

using namespace boot;

// Sorts an array in place by insertion passes over elements a gap apart, with the gap shrinking to
// 1. Loop positions are console addresses rather than indexes, and they are kept in the stack
// frame at the offsets below. Each step reloads the argument registers from the frame, calls the
// comparison and reads its verdict from v0, then exchanges the two elements if needed. Every path
// that opens the frame must also close it.
constexpr uint32_t frame_size = 0x30;
// The first 16 bytes are left free: under the console's calling convention a called routine may
// store its register arguments there.
constexpr uint32_t frame_base = 0x10;
constexpr uint32_t frame_element_size = 0x14;
constexpr uint32_t frame_compare = 0x18;
constexpr uint32_t frame_end = 0x1C;
constexpr uint32_t frame_gap = 0x20;
constexpr uint32_t frame_gap_bytes = 0x24;
constexpr uint32_t frame_i = 0x28;
constexpr uint32_t frame_j = 0x2C;

void exchange(uint8_t* rdram, dideve_context* ctx, uint32_t p, uint32_t q) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_element_size), p, q);
    func_80026980(rdram, ctx);
}

// Only a signed result above 0 counts, so equal elements are not exchanged.
bool compared_above(const dideve_context* ctx) { return static_cast<int32_t>(low(ctx->r2)) > 0; }

// The largest 2^k − 1 below the count, and at least 1: a count of 10 gives 7, while a count of 7
// gives 3.
uint32_t first_gap(uint32_t count) {
    uint32_t gap = 1;
    while (gap * 2 + 1 < count)
        gap = gap * 2 + 1;
    return gap;
}

} // namespace

// a0 array, a1 element count, a2 element size, a3 the comparison's address.
extern "C" void func_800269B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800269B0, 0x800269B0) {
        // Nothing to sort; this returns before the frame is opened, so there is none to close.
        if (low(ctx->r5) < 2)
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_base) = low(ctx->r4);
        frame_word(rdram, ctx, frame_element_size) = low(ctx->r6);
        frame_word(rdram, ctx, frame_compare) = low(ctx->r7);
        // One past the last element, the bound that i is checked against.
        frame_word(rdram, ctx, frame_end) = low(ctx->r4) + low(ctx->r5) * low(ctx->r6);
        frame_word(rdram, ctx, frame_gap) = first_gap(low(ctx->r5));
        // Two elements need a single comparison and at most one exchange, without the passes.
        if (low(ctx->r5) == 2) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_base),
                          frame_word(rdram, ctx, frame_base) + frame_word(rdram, ctx, frame_element_size));
            QUARN_CALL_INDIRECT(compare_pair, frame_word(rdram, ctx, frame_compare));
            if (compared_above(ctx))
                exchange(rdram, ctx, frame_word(rdram, ctx, frame_base),
                         frame_word(rdram, ctx, frame_base) + frame_word(rdram, ctx, frame_element_size));
            close_frame(ctx, frame_size);
            return;
        }
        // Shifting 7 right gives 3, 1 and then 0, which ends the sort after the pass with gap 1.
        for (; frame_word(rdram, ctx, frame_gap) != 0; frame_word(rdram, ctx, frame_gap) >>= 1) {
            frame_word(rdram, ctx, frame_gap_bytes) =
                frame_word(rdram, ctx, frame_gap) * frame_word(rdram, ctx, frame_element_size);
            for (frame_word(rdram, ctx, frame_i) =
                     frame_word(rdram, ctx, frame_base) + frame_word(rdram, ctx, frame_gap_bytes);
                 frame_word(rdram, ctx, frame_i) < frame_word(rdram, ctx, frame_end);
                 frame_word(rdram, ctx, frame_i) += frame_word(rdram, ctx, frame_element_size)) {
                // Carries the element at i down its chain. With gap 1 and 1, 3, 2, the last step
                // exchanges 3 and 2, then finds 1 and 2 in order and stops.
                for (frame_word(rdram, ctx, frame_j) =
                         frame_word(rdram, ctx, frame_i) - frame_word(rdram, ctx, frame_gap_bytes);
                     frame_word(rdram, ctx, frame_j) >= frame_word(rdram, ctx, frame_base);
                     frame_word(rdram, ctx, frame_j) -= frame_word(rdram, ctx, frame_gap_bytes)) {
                    // Set anew for each comparison, since the previous call and exchange may have
                    // changed the argument registers.
                    set_arguments(ctx, frame_word(rdram, ctx, frame_j),
                                  frame_word(rdram, ctx, frame_j) + frame_word(rdram, ctx, frame_gap_bytes));
                    QUARN_CALL_INDIRECT(compare, frame_word(rdram, ctx, frame_compare));
                    // The lower part of the chain was ordered by earlier steps of this pass, so
                    // the first pair in order ends the walk.
                    if (!compared_above(ctx))
                        break;
                    exchange(rdram, ctx, frame_word(rdram, ctx, frame_j),
                             frame_word(rdram, ctx, frame_j) + frame_word(rdram, ctx, frame_gap_bytes));
                }
            }
        }
        close_frame(ctx, frame_size);
    }
}
