// A timed wait for a port's button: a fixed part, then a part a button ends.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_port = 0x10;
constexpr uint32_t frame_left = 0x14;
constexpr uint32_t frame_interruptible = 0x18;

} // namespace

// a0 port, a1 the fixed ticks, a2 the ticks a button may cut short; each
// part sleeps one tick fewer than it names.
extern "C" void ovl_b_func_802F56C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F56C4, 0x802F56C4) {
        {
            const uint32_t port = bounded(low(ctx->r4), ports), fixed = low(ctx->r5), interruptible = low(ctx->r6);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_left) = fixed;
            frame_word(rdram, ctx, frame_interruptible) = interruptible;
        }
        for (; as_signed(frame_word(rdram, ctx, frame_left)) > 1; frame_word(rdram, ctx, frame_left) -= 1) {
            set_arguments(ctx, one_tick);
            QUARN_CALL(fixed_tick, process_sleep);
        }
        for (frame_word(rdram, ctx, frame_left) = frame_word(rdram, ctx, frame_interruptible);
             as_signed(frame_word(rdram, ctx, frame_left)) > 1; frame_word(rdram, ctx, frame_left) -= 1) {
            set_arguments(ctx, one_tick);
            QUARN_CALL(button_tick, process_sleep);
            if (call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port)) != 0)
                break;
        }
        close_frame(ctx, frame_size);
    }
}
