// The per-frame motion step: moving sprites add their velocities, and
// channels that reach their targets stop there.
#include "sprite_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t step_frame_size = 0x20;
constexpr uint32_t step_s0 = 0x10;
constexpr uint32_t step_s1 = 0x14;
constexpr uint32_t step_s2 = 0x18;
constexpr uint32_t channel_count = 8;

// Adds the velocities of a moving node's record; true when its target mask
// asks for the target test.
bool move(uint8_t* rdram, uint32_t node) {
    if ((word(rdram, node + sprite_node::flags) & sprite_node::moving) == 0)
        return false;
    const uint32_t record = node_record(rdram, node);
    for (uint32_t k = 0; k < channel_count; ++k)
        single(rdram, record + sprite::channel_values[k]) += single(rdram, record + sprite::channel_velocities[k]);
    return word(rdram, record + sprite::target_mask) != 0;
}

// A channel arrives when it moves toward its target and has reached or
// passed it; a velocity of 0 never arrives. Returns the arrival mask.
uint32_t stop_arrived_channels(uint8_t* rdram, uint32_t record) {
    const uint32_t mask = word(rdram, record + sprite::target_mask);
    uint32_t arrived = 0;
    for (uint32_t k = 0; k < channel_count; ++k) {
        const uint32_t bit = 1u << k;
        if ((mask & bit) == 0)
            continue;
        float& value = single(rdram, record + sprite::channel_values[k]);
        float& velocity = single(rdram, record + sprite::channel_velocities[k]);
        const float target = single(rdram, record + sprite::channel_targets[k]);
        if ((velocity > 0.0f && value >= target) || (velocity < 0.0f && value <= target)) {
            value = target;
            velocity = 0.0f;
            arrived |= bit;
        }
    }
    word(rdram, record + sprite::target_mask) = mask & ~arrived;
    return arrived;
}

} // namespace

// Plain list, then depth list, hidden or not. The moving bit stays after an
// arrival. Each node's successor is read first, so a callback may delete the
// sprite it was called for.
extern "C" void func_802789DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802789DC, 0x802789DC) {
        open_frame(ctx, step_frame_size);
        frame_word(rdram, ctx, step_s0) = low((ctx->r16));
        frame_word(rdram, ctx, step_s1) = low((ctx->r17));
        frame_word(rdram, ctx, step_s2) = low((ctx->r18));
        for (ctx->r18 = 0; s2(ctx) < 2; ctx->r18 += 1) {
            ctx->r16 = sign_extend(word(rdram, sprite_lists[s2(ctx)]));
            while (s0(ctx) != 0) {
                ctx->r17 = sign_extend(word(rdram, s0(ctx) + sprite_node::next));
                if (move(rdram, s0(ctx))) {
                    set_arguments(ctx, node_record(rdram, s0(ctx)));
                    QUARN_CALL(targets, func_80276FE8);
                }
                ctx->r16 = ctx->r17;
            }
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, step_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, step_s1));
        ctx->r18 = sign_extend(frame_word(rdram, ctx, step_s2));
        close_frame(ctx, step_frame_size);
    }
}

// a0 sprite: the target test; the callback (+0x88) hears of the arrivals
// with a0 = the sprite and a1 = the arrival mask.
extern "C" void func_80276FE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80276FE8, 0x80276FE8) {
        {
            const uint32_t record = low(ctx->r4);
            const uint32_t arrived = stop_arrived_channels(rdram, record);
            const uint32_t callback = word(rdram, record + sprite::target_callback);
            if (callback == 0 || arrived == 0)
                return;
            set_arguments(ctx, record, arrived);
        }
        QUARN_CALL_INDIRECT(callback, word(rdram, low(ctx->r4) + sprite::target_callback));
    }
}
