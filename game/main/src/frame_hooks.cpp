// Frame hooks: functions the dispatcher calls before and after its walk of
// the processes.
#include "main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t add_frame_size = 0x20;
constexpr uint32_t add_frame_function = 0x18;
constexpr uint32_t run_frame_size = 0x18;
constexpr uint32_t run_frame_s0 = 0x10;
// Answer of func_802756B0 both for a null function and for an exhausted heap; success gives 0.
constexpr uint32_t failed = 0xFFFFFFFF;

// s0 walks the hooks; the next link is read after each call, which may have
// added hooks at the head.
uint64_t next_hook(uint8_t* rdram, dideve_context* ctx) { return sign_extend(word(rdram, s0(ctx) + frame_hook::next)); }

} // namespace

// The node goes in at the head, so the newest hook runs first.
extern "C" void func_802756B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802756B0, 0x802756B0) {
        // Refused before the frame is opened, so there is none to close on this path. The runners
        // below call the stored address without testing it.
        if (low(ctx->r4) == 0) {
            set_result(ctx, failed);
            return;
        }
        open_frame(ctx, add_frame_size);
        // The function address moves to the frame because a0 is needed for the size of the node.
        frame_word(rdram, ctx, add_frame_function) = low(ctx->r4);
        set_arguments(ctx, frame_hook::size);
        QUARN_CALL(allocate, malloc_dideve);
        {
            const uint32_t node = low(ctx->r2);
            const uint32_t function = frame_word(rdram, ctx, add_frame_function);
            // Closed once for both outcomes, after the last value has been read from it.
            close_frame(ctx, add_frame_size);
            if (node == 0) {
                set_result(ctx, failed);
                return;
            }
            // The head is read only now, after the allocation, so a hook added in the meantime is
            // not lost. The new node must point to the old head before it becomes the head.
            word(rdram, node + frame_hook::next) = word(rdram, frame_hooks_pre);
            word(rdram, node + frame_hook::function) = function;
            word(rdram, frame_hooks_pre) = node;
            set_result(ctx, 0);
        }
    }
}

extern "C" void func_80275760(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80275760, 0x80275760) {
        open_frame(ctx, run_frame_size);
        // s0 is the caller's register; the walk borrows it because it keeps its value across the
        // hook calls, and returns it at the end.
        frame_word(rdram, ctx, run_frame_s0) = low((ctx->r16));
        ctx->r16 = sign_extend(word(rdram, frame_hooks_pre));
        while (s0(ctx) != 0) {
            // If hook A of the list A, B adds N, the list becomes N, A, B. The walk goes on from A
            // to B, and N first runs on the next walk.
            QUARN_CALL_INDIRECT(hook, word(rdram, s0(ctx) + frame_hook::function));
            ctx->r16 = next_hook(rdram, ctx);
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, run_frame_s0));
        close_frame(ctx, run_frame_size);
    }
}

// The same walk over frame_hooks_post, a list that func_802756B0 does not add to.
extern "C" void func_802757A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802757A0, 0x802757A0) {
        open_frame(ctx, run_frame_size);
        frame_word(rdram, ctx, run_frame_s0) = low((ctx->r16));
        ctx->r16 = sign_extend(word(rdram, frame_hooks_post));
        while (s0(ctx) != 0) {
            QUARN_CALL_INDIRECT(hook, word(rdram, s0(ctx) + frame_hook::function));
            ctx->r16 = next_hook(rdram, ctx);
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, run_frame_s0));
        close_frame(ctx, run_frame_size);
    }
}
