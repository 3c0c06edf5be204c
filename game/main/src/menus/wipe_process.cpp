// The wipe process: slides the four wipe sprites in from two opposite edges
// of the screen until they cover it, or out again when they already do, in
// one of two directions drawn at random.
#include "wipe_sprites.hpp"

using namespace main_segment;

namespace {

// One run of the process takes the wipe from open to closed or back, and the number of sprite
// words already filled decides which. It draws a direction, derives a speed from the step count,
// then moves all four sprites once per tick. The shared wipe state both steers and stops the loop,
// so other code can end the animation by changing it during a sleep. After the loop the state
// selects the ending: exact closed positions, or removal of the sprites.
constexpr uint32_t frame_size = 0x38;
constexpr uint32_t frame_steps = 0x20;      // N
// Drawn once per run and read by each helper, so start, steps and end use the same axis.
constexpr uint32_t frame_horizontal = 0x24; // 1 horizontal, 0 vertical
// Holds the float's bit pattern, so each access goes through float_bits or bits_float. Positive
// moves the pairs apart, negative brings them together.
constexpr uint32_t frame_speed = 0x28;      // float
constexpr uint32_t frame_taken = 0x2C;      // k

constexpr uint32_t wipe_cue = 0xBE;
constexpr uint32_t wipe_volume = 0xE1;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t wipe_control = 4;

// The travels must equal the distance between place_at_start and snap_closed: -256 to 0 and 768 to
// 512 are both 256, 576 to 384 is 192, and 512 to 384 is 128.
constexpr float horizontal_travel = 256.0f;
constexpr float vertical_travel = 192.0f;
constexpr float short_vertical_travel = 128.0f;

// The values index the sprite words. a and b share the left x, c and d the right; a and c share
// the upper y, b and d the lower.
enum Sprite : uint32_t { a, b, c, d };

bool horizontal(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_horizontal) != 0; }

void set_position(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t channel, float value) {
    // The record is looked up again for each write, because a scene reset may have deleted the
    // sprite while its word is still filled. Such a sprite is skipped.
    const uint32_t record = wipe::live_sprite(rdram, ctx, index);
    if (record != 0)
        write_float(rdram, record + channel, value);
}

void add_to_position(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t channel, float delta) {
    const uint32_t record = wipe::live_sprite(rdram, ctx, index);
    if (record != 0)
        write_float(rdram, record + channel, read_float(rdram, record + channel) + delta);
}

// One step: the left pair and the upper pair move by -s, the others by +s.
void move_sprites(uint8_t* rdram, dideve_context* ctx) {
    // For 16 horizontal steps the speed is 256 / 16 = 16 when opening, so a and b go from 0
    // towards -256; closing uses -16 and runs the other way.
    const float speed = bits_float(frame_word(rdram, ctx, frame_speed));
    if (horizontal(rdram, ctx)) {
        for (uint32_t index : {a, b})
            add_to_position(rdram, ctx, index, sprite::x, -speed);
        for (uint32_t index : {c, d})
            add_to_position(rdram, ctx, index, sprite::x, speed);
    } else {
        for (uint32_t index : {b, d})
            add_to_position(rdram, ctx, index, sprite::y, speed);
        for (uint32_t index : {a, c})
            add_to_position(rdram, ctx, index, sprite::y, -speed);
    }
}

// Where a closing wipe's sprites start, off the screen's edges.
void place_at_start(uint8_t* rdram, dideve_context* ctx) {
    // Has to follow the same flag as the travel chosen in the process, or the last step would end
    // away from the closed position.
    const bool short_travel = word(rdram, alt_layout_flag) != 0;
    if (horizontal(rdram, ctx)) {
        for (uint32_t index : {a, b})
            set_position(rdram, ctx, index, sprite::x, -256.0f);
        for (uint32_t index : {c, d})
            set_position(rdram, ctx, index, sprite::x, 768.0f);
    } else {
        for (uint32_t index : {b, d})
            set_position(rdram, ctx, index, sprite::y, short_travel ? 512.0f : 576.0f);
        for (uint32_t index : {a, c})
            set_position(rdram, ctx, index, sprite::y, short_travel ? -128.0f : -192.0f);
    }
}

// Writes the exact resting positions, because repeated float additions may miss them by a rounding
// error. Just the axis of this wipe is set.
void snap_closed(uint8_t* rdram, dideve_context* ctx) {
    if (horizontal(rdram, ctx)) {
        for (uint32_t index : {a, b})
            set_position(rdram, ctx, index, sprite::x, 0.0f);
        for (uint32_t index : {c, d})
            set_position(rdram, ctx, index, sprite::x, 512.0f);
    } else {
        for (uint32_t index : {b, d})
            set_position(rdram, ctx, index, sprite::y, 384.0f);
        for (uint32_t index : {a, c})
            set_position(rdram, ctx, index, sprite::y, 0.0f);
    }
}

// Counts filled words without checking that the sprites still exist, so words left over from a
// scene reset count as built.
uint32_t built_sprites(uint8_t* rdram) {
    uint32_t built = 0;
    for (uint32_t index = 0; index < wipe::count; ++index)
        built += word(rdram, wipe::sprite_word(index)) != 0 ? 1 : 0;
    return built;
}

bool animating(uint8_t* rdram) {
    const int32_t state = wipe::state(rdram);
    return state == wipe::closing || state == wipe::opening;
}

} // namespace

// a0 the argument block; word 0 = N, the steps of the animation.
extern "C" void func_80262154(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80262154, 0x80262154) {
        {
            // The step count is read while r4 still points to the argument block; the random draw
            // below reuses that register.
            const uint32_t steps = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_steps) = steps;
        }
        {
            set_arguments(ctx, 100);
            rand_mod(rdram, ctx);
            // Splits the range in half: 49 gives a horizontal wipe, 50 a vertical one.
            const bool is_horizontal = low(ctx->r2) < 50;
            frame_word(rdram, ctx, frame_horizontal) = is_horizontal ? 1 : 0;
            const float travel = is_horizontal                       ? horizontal_travel
                                 : word(rdram, alt_layout_flag) != 0 ? short_vertical_travel
                                                                     : vertical_travel;
            const float steps = static_cast<float>(as_signed(frame_word(rdram, ctx, frame_steps)));
            frame_word(rdram, ctx, frame_speed) = float_bits(travel / steps);
        }
        switch (built_sprites(rdram)) {
        case wipe::count:
            // A full set means the screen is covered. The sprites start from where they stand, and
            // the direction was drawn anew, so it may differ from the one that closed the wipe.
            wipe::set_state(rdram, wipe::opening);
            break;
        case 0:
            set_arguments(ctx, 3);
            rand_mod(rdram, ctx);
            // One of three picture words, chosen before the sprites are built.
            word(rdram, wipe_picture) = word(rdram, wipe_pictures + 4 * low(ctx->r2));
            QUARN_CALL(build, func_80261EBC);
            place_at_start(rdram, ctx);
            // The speed was computed for opening; closing needs the opposite sign. This follows
            // the build, once the starting positions are set.
            frame_word(rdram, ctx, frame_speed) = float_bits(-bits_float(frame_word(rdram, ctx, frame_speed)));
            wipe::set_state(rdram, wipe::closing);
            set_arguments(ctx, 1);
            func_802741B0(rdram, ctx);
            break;
        default:
            // A partial set is broken: it goes, and the wipe is open.
            QUARN_CALL(remove_partial, func_8026208C);
            wipe::set_state(rdram, wipe::open);
            close_frame(ctx, frame_size);
            return;
        }

        set_arguments(ctx, effects_bank, wipe_cue, wipe_volume, cue_pan);
        // The fifth argument goes on the stack, as the four argument registers are taken.
        set_stack_arguments(rdram, ctx, {wipe_control});
        QUARN_CALL(cue, func_8027BF6C);

        // The state is tested again after each sleep. With N = 16 the sprites move 16 times with
        // 15 sleeps between, as the last move breaks out before sleeping.
        for (frame_word(rdram, ctx, frame_taken) = 0; animating(rdram);) {
            move_sprites(rdram, ctx);
            frame_word(rdram, ctx, frame_taken) += 1;
            // A step count of 0 or less ends the animation after its first
            // step instead of never.
            if (as_signed(frame_word(rdram, ctx, frame_taken)) >= as_signed(frame_word(rdram, ctx, frame_steps)) ||
                wipe::state(rdram) == wipe::open)
                break;
            set_arguments(ctx, 1);
            QUARN_CALL(step, process_sleep);
        }

        if (wipe::state(rdram) == wipe::closing) {
            snap_closed(rdram, ctx);
            wipe::set_state(rdram, wipe::closed);
        } else if (wipe::state(rdram) == wipe::opening) {
            // x is set whichever axis the wipe used, which puts the sprites beyond the side edges
            // just before they are removed.
            for (uint32_t index : {a, b})
                set_position(rdram, ctx, index, sprite::x, -256.0f);
            for (uint32_t index : {c, d})
                set_position(rdram, ctx, index, sprite::x, 768.0f);
            wipe::set_state(rdram, wipe::open);
            QUARN_CALL(remove_opened, func_8026208C);
        } else {
            // Reached when the state was changed from outside during the animation; the sprites go
            // wherever they had got to.
            QUARN_CALL(remove_stopped, func_8026208C);
            wipe::set_state(rdram, wipe::open);
        }
        close_frame(ctx, frame_size);
    }
}
