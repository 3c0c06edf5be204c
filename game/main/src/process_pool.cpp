// The record pool: which allocation mode new records follow, and the drain
// that gives pooled records back to the heap when the game switches between
// its front end and a match.
#include "process_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t drain_frame_size = 0x20;
constexpr uint32_t drain_s0 = 0x10;
constexpr uint32_t drain_s1 = 0x14;

} // namespace

extern "C" void func_80274230(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mode = low(ctx->r4);
    word(rdram, process_alloc_mode) = mode;
    set_arguments(ctx, mode != 0 ? 1 : 0);
    func_80275800(rdram, ctx);
}

extern "C" void func_80275630(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80275630, 0x80275630) {
        open_frame(ctx, drain_frame_size);
        frame_word(rdram, ctx, drain_s0) = low((ctx->r16));
        frame_word(rdram, ctx, drain_s1) = low((ctx->r17));
        ctx->r16 = sign_extend(word(rdram, process_free_list));
        while (s0(ctx) != 0) {
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + process::next));
            if (word(rdram, s0(ctx) + process::stack) != 0) {
                set_arguments(ctx, word(rdram, s0(ctx) + process::stack));
                QUARN_CALL(free_stack, func_80002AB0);
            }
            set_arguments(ctx, s0(ctx));
            QUARN_CALL(free_record, func_80002AB0);
            ctx->r16 = ctx->r17;
        }
        word(rdram, process_free_list) = 0;
        ctx->r16 = sign_extend(frame_word(rdram, ctx, drain_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, drain_s1));
        close_frame(ctx, drain_frame_size);
    }
}
