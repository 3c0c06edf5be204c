// The effect that rises from a player's joint at a random speed, showing up
// to nine frames; at most 49 at a time.
#include "effect_frame.hpp"

#include <ovl_a/effect_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>

namespace ovl_a {

namespace {

// The frame: the callees' stack arguments, the node, the frame shown, the
// rise a tick, the player and the joint, then the data block the callback
// draws.
constexpr uint32_t frame_node = 0x20;
constexpr uint32_t frame_shown = 0x24;
constexpr uint32_t frame_rise = 0x28;
constexpr effect::Frame rise_frame{0x1F0, 0x2C, 0x30, 0x34};
static_assert(frame_node >= outgoing_area);
static_assert(rise_frame.block + effect_block::size <= rise_frame.size);

constexpr int32_t most_rising = 49;
constexpr int32_t last_frame = 8;
constexpr float rise_step = std::bit_cast<float>(0x388BCF65u); // about 1/15000
constexpr float least_rise = 0.4f;
constexpr uint32_t second_tick_odds = 50;

uint32_t block_of(dideve_context* ctx) { return effect::block(ctx, rise_frame); }
float& block_float(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return effect::block_float(rdram, ctx, rise_frame, field);
}

// The joint's point, moved a little at random: x by up to 4, y by up to 2.
void set_up_block(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, block_of(ctx), effect::joint_point(rdram, ctx, rise_frame), 12);
    const uint32_t x_shift = draw(rdram, ctx, 5);
    block_float(rdram, ctx, effect_block::x) += static_cast<float>(as_signed(x_shift));
    const uint32_t y_shift = draw(rdram, ctx, 3);
    block_float(rdram, ctx, effect_block::y) += static_cast<float>(as_signed(y_shift));
    word(rdram, block_of(ctx) + effect_block::word_1b0) = 0;
    word(rdram, block_of(ctx) + effect_block::word_1b4) = 0;
    word(rdram, block_of(ctx) + effect_block::frame) = 0;
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the argument block {player, joint}.
extern "C" void ovl_a_func_8033296C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8033296C, 0x8033296C) {
        effect::open(rdram, ctx, rise_frame);
        if (signed_word(rdram, rise_effect_count) < most_rising) {
            word(rdram, rise_effect_count) += 1;
            set_up_block(rdram, ctx);
            effect::set_node_arguments(rdram, ctx, rise_frame, rising_effect_node_name, rise_draw);
            QUARN_CALL(node, func_8027ACF0);
            frame_word(rdram, ctx, frame_node) = low(ctx->r2);
            {
                const uint32_t roll = draw(rdram, ctx, 10000);
                frame_word(rdram, ctx, frame_rise) =
                    float_bits(static_cast<float>(as_signed(roll)) * rise_step + least_rise);
            }
            {
                const uint32_t first = draw(rdram, ctx, 2);
                frame_word(rdram, ctx, frame_shown) = first;
            }
            while (as_signed(frame_word(rdram, ctx, frame_shown)) <= last_frame) {
                word(rdram, block_of(ctx) + effect_block::frame) = frame_word(rdram, ctx, frame_shown);
                set_arguments(ctx, 1);
                QUARN_CALL(rise, process_sleep);
                block_float(rdram, ctx, effect_block::y) += bits_float(frame_word(rdram, ctx, frame_rise));
                if (draw(rdram, ctx, 100) < second_tick_odds) {
                    set_arguments(ctx, 1);
                    QUARN_CALL(linger, process_sleep);
                }
                frame_word(rdram, ctx, frame_shown) += 1;
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_node));
            QUARN_CALL(node_off, func_8027AF60);
            word(rdram, rise_effect_count) -= 1;
        }
        close_frame(ctx, rise_frame.size);
    }
}
