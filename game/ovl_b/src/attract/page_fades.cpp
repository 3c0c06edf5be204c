// The fades every attract picture page makes around its picture.
#include "attract_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t black_ticks = 2;

// Frame: the calls' argument slots and the fade's ticks.
constexpr uint32_t frame_ticks = outgoing_area;
// The ticks fill only the first four of the eight bytes added after the argument slots.
constexpr uint32_t frame_size = frame_ticks + 8;

} // namespace

extern "C" {

void attract_fade_in(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(attract_fade_in, 0xC10B6010) {
        {
            const uint32_t ticks = low(ctx->r4);
            open_frame(ctx, frame_size);
            // Kept in the frame because the calls below set their own arguments in r4, and the
            // ticks are needed again after the sleep.
            frame_word(rdram, ctx, frame_ticks) = ticks;
        }
        call_with(rdram, ctx, fade_set_a8000228);
        set_arguments(ctx, black_ticks);
        QUARN_CALL(black, process_sleep);
        set_fade_arguments(ctx, 1.0f, frame_word(rdram, ctx, frame_ticks));
        // No sleep follows, so the page goes on to its wait without sleeping out the fade here,
        // unlike attract_fade_out.
        func_8027BAB8(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}

void attract_fade_out(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(attract_fade_out, 0xC10B6011) {
        {
            const uint32_t ticks = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_ticks) = ticks;
        }
        set_fade_arguments(ctx, 0.0f, frame_word(rdram, ctx, frame_ticks));
        func_8027BAB8(rdram, ctx);
        // The sleep takes the same tick count as the fade just started, so the caller clears its
        // pictures only after that many ticks.
        set_arguments(ctx, frame_word(rdram, ctx, frame_ticks));
        QUARN_CALL(fading, process_sleep);
        close_frame(ctx, frame_size);
    }
}
}
