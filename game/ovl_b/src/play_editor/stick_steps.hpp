// The stick's steps over the edit grid: a fresh push moves one cell at
// once, holding moves one more cell every second tick from the fourth on,
// in the stick's direction. Two accumulators, one an axis, gather the
// fractions; they live in the calling screen's frame with the last code
// and the ticks held, so a resumed screen steps on exactly as before.
#pragma once

#include <ovl_b/play_editor_names.hpp>

#include <main_segment/names.hpp>
#include <main_segment/neighbours.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

namespace stick_steps {
// The direction code of a centred stick, and the angle (1024 a turn) of
// each code, in the main segment's data.
inline constexpr uint32_t centred = 24;
inline constexpr float push = 1.5f;
inline constexpr uint32_t first_repeat = 4;
// The words the state takes in a frame: last code, ticks held, the x and
// the y accumulator.
inline constexpr uint32_t frame_words = 4;
} // namespace stick_steps

// The state from `slot` on, centred.
inline void reset_stick_steps(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    game_code::frame_word(rdram, ctx, slot) = stick_steps::centred;
    for (uint32_t i = 1; i < stick_steps::frame_words; ++i)
        game_code::frame_word(rdram, ctx, slot + 4 * i) = 0;
}

// One tick of the user port's stick: the cells to step, as the edit grid's
// direction bits (blocked::down is y + 1, and so on), x tested first.
inline uint32_t stick_step_bits(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    uint32_t& previous = frame_word(rdram, ctx, slot);
    uint32_t& held = frame_word(rdram, ctx, slot + 4);
    uint32_t& x_bits = frame_word(rdram, ctx, slot + 8);
    uint32_t& y_bits = frame_word(rdram, ctx, slot + 12);
    const uint32_t code = (word(rdram, main_segment::raw_switch_bytes) >> (8 * word(rdram, user_port))) & 0xFF;
    float x = bits_float(x_bits);
    float y = bits_float(y_bits);
    if (code == stick_steps::centred) {
        x = 0.0f;
        y = 0.0f;
        held = 0;
    } else {
        const uint32_t angle = word(rdram, stick_steps::angles + 4 * code);
        set_arguments(ctx, angle);
        func_8024D2C0(rdram, ctx);
        const float sine = ctx->f0.fl;
        set_arguments(ctx, angle);
        func_8024D348(rdram, ctx);
        const float cosine = ctx->f0.fl;
        ++held;
        if (previous == stick_steps::centred) {
            x = -stick_steps::push * sine;
            y = stick_steps::push * cosine;
            held = 0;
        } else if (held >= stick_steps::first_repeat && held % 2 == 0) {
            x -= sine;
            y += cosine;
        }
    }
    previous = code;
    uint32_t steps = 0;
    if (x >= 1.0f) {
        steps |= blocked::right;
        x -= 1.0f;
    }
    if (x <= -1.0f) {
        steps |= blocked::left;
        x += 1.0f;
    }
    if (y >= 1.0f) {
        steps |= blocked::down;
        y -= 1.0f;
    }
    if (y <= -1.0f) {
        steps |= blocked::up;
        y += 1.0f;
    }
    x_bits = float_bits(x);
    y_bits = float_bits(y);
    return steps;
}

} // namespace ovl_b
