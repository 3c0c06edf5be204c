// What a fast ball leaves behind: two ghost copies of it that fade and
// shrink over three ticks, and the small sparks that rise from a ball with a
// trail.
#include "../ovl_a_code.hpp"

#include <ovl_a/ball_draw_names.hpp>
#include <ovl_a/effect_names.hpp>
#include <ovl_a/ball_flight_names.hpp>

#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

// The trail's frame: the callees' stack arguments, the two ghosts' objects,
// then the two ghosts, each a copy of the whole ball record.
constexpr uint32_t trail_frame_size = 0x448;
constexpr uint32_t frame_near_object = 0x20;
constexpr uint32_t frame_far_object = 0x24;
constexpr uint32_t frame_near = 0x28;
// Both ghosts live in this frame and the drawn objects are given their addresses, so the frame has
// to stay open as long as the objects exist.
constexpr uint32_t frame_far = frame_near + ball_field::record_size;
static_assert(frame_far + ball_field::record_size <= trail_frame_size);

constexpr uint32_t ghost_kind = 1024;
constexpr uint32_t ghost_flags = 0x70001;

// A ghost's alpha and radius, tick by tick.
struct Fade {
    uint32_t alpha;
    float radius;
};
// Entry 0 is set when the ghost is made, entry 1 after one tick and entry 2 after two. The near
// ghost begins stronger than the far one, 215 against 200, but ends fainter, 140 against 155.
constexpr Fade near_fade[3] = {{215, 2.25f}, {170, 1.95f}, {140, 1.75f}};
constexpr Fade far_fade[3] = {{200, 2.15f}, {185, 2.05f}, {155, 1.85f}};

// The spark's frame: the callees' stack arguments, its object and frames,
// then its record.
constexpr uint32_t spark_frame_size = 0x1E8;
constexpr uint32_t frame_object = 0x20;
constexpr uint32_t frame_shown = 0x24;
constexpr uint32_t frame_last = 0x28;
constexpr uint32_t frame_spark = 0x2C;
static_assert(frame_spark + effect_block::size <= spark_frame_size);
constexpr float spark_rise = 0.35f;

void fade(uint8_t* rdram, uint32_t ghost, const Fade& step) {
    word(rdram, ghost + ball_field::alpha) = step.alpha;
    write_float(rdram, ghost + ball_field::radius, step.radius);
}

// A copy of the ball at `position` in the ghost's colour.
void make_ghost(uint8_t* rdram, uint32_t ghost, const float (&position)[3], const Fade& step) {
    // The whole record is copied first and then partly overwritten, so the ghost keeps the turn
    // the ball had at this moment. The flags are replaced, not added to, so none of the ball's own
    // flags carry over.
    copy_bytes(rdram, ghost, ball, ball_field::record_size);
    write_float(rdram, ghost + ball_field::pos_x, position[0]);
    write_float(rdram, ghost + ball_field::pos_y, position[1]);
    write_float(rdram, ghost + ball_field::pos_z, position[2]);
    fade(rdram, ghost, step);
    word(rdram, ghost + ball_field::flags) = ball_flag_ghost;
}

void set_ghost_object(uint8_t* rdram, dideve_context* ctx, uint32_t ghost) {
    // Uses the ball's own descriptor and draw routine with the ghost's address in place of the
    // ball's. Only arguments are set; the call to func_8027ACF0 must come next.
    set_arguments(ctx, ball_descriptor, ghost_kind, 0, ghost_flags);
    set_stack_arguments(rdram, ctx, {ghost, ball_draw});
}

// The near ghost lies part of the way from where the ball was to where it
// is, the far one where it was.
void make_ghosts(uint8_t* rdram, dideve_context* ctx) {
    const double d = read_double(rdram, interpolation);
    float near[3];
    float far[3];
    for (uint32_t axis = 0; axis < 3; ++axis) {
        const double was = read_float(rdram, ball_prev_pos + 4 * axis);
        // Relies on the position being the first three words of the ball record, in the same x, y,
        // z order as the saved one.
        const double is = read_float(rdram, ball + 4 * axis);
        // A factor of 0 would give the old position and 1 the current one; with 0.5, moving from
        // 10 to 14 would give 12. The sum is done in double and narrowed once.
        near[axis] = static_cast<float>(was + d * (is - was));
        far[axis] = static_cast<float>(was);
    }
    // The ghosts are addressed from the stack pointer, so the frame must already be open.
    make_ghost(rdram, low(ctx->r29) + frame_near, near, near_fade[0]);
    make_ghost(rdram, low(ctx->r29) + frame_far, far, far_fade[0]);
}

// The step indexes tables of three entries, so it must stay below 3; entry 0 has been used by
// make_ghosts.
void fade_ghosts(uint8_t* rdram, dideve_context* ctx, uint32_t step) {
    fade(rdram, low(ctx->r29) + frame_far, far_fade[step]);
    fade(rdram, low(ctx->r29) + frame_near, near_fade[step]);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// Makes both ghosts, then sleeps between fades so that each entry of the tables lasts one tick.
// The ghosts stay where they were made while the ball flies on.
extern "C" void ovl_a_func_80327ED0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80327ED0, 0x80327ED0) {
        open_frame(ctx, trail_frame_size);
        make_ghosts(rdram, ctx);
        set_ghost_object(rdram, ctx, low(ctx->r29) + frame_near);
        QUARN_CALL(near_object, func_8027ACF0);
        // The result is stored at once because the next call replaces r2, and it is needed again
        // three sleeps later to take the object off.
        frame_word(rdram, ctx, frame_near_object) = low(ctx->r2);
        set_ghost_object(rdram, ctx, low(ctx->r29) + frame_far);
        QUARN_CALL(far_object, func_8027ACF0);
        frame_word(rdram, ctx, frame_far_object) = low(ctx->r2);
        set_arguments(ctx, 1);
        QUARN_CALL(first_tick, process_sleep);
        fade_ghosts(rdram, ctx, 1);
        set_arguments(ctx, 1);
        QUARN_CALL(second_tick, process_sleep);
        fade_ghosts(rdram, ctx, 2);
        set_arguments(ctx, 1);
        QUARN_CALL(third_tick, process_sleep);
        // The objects hold addresses inside this frame, so both are taken off before it is closed.
        set_arguments(ctx, frame_word(rdram, ctx, frame_far_object));
        QUARN_CALL(far_off, func_8027AF60);
        set_arguments(ctx, frame_word(rdram, ctx, frame_near_object));
        QUARN_CALL(near_off, func_8027AF60);
        set_arguments(ctx, 0);
        QUARN_CALL(end, func_80273D04);
        close_frame(ctx, trail_frame_size);
    }
}

// a0 the argument words: horizontal spread, height and side offsets.
extern "C" void ovl_a_func_80328178(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80328178, 0x80328178) {
        {
            // Read first, since the calls below pass their own arguments in the same register.
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, spark_frame_size);
            const uint32_t spark = low(ctx->r29) + frame_spark;
            word(rdram, spark + effect_block::word_1b0) = 0;
            word(rdram, spark + effect_block::word_1b4) = 0;
            // The drawn amount is subtracted from x and not centred on the ball, so the spread
            // lies to one side of it. Height and side are plain signed offsets with no chance in
            // them.
            const uint32_t spread = draw(rdram, ctx, word(rdram, arguments));
            write_float(rdram, spark + effect_block::x,
                        read_float(rdram, ball + ball_field::pos_x) - static_cast<float>(as_signed(spread)));
            write_float(rdram, spark + effect_block::y,
                        read_float(rdram, ball + ball_field::pos_y) +
                            static_cast<float>(signed_word(rdram, arguments + 4)));
            write_float(rdram, spark + effect_block::z,
                        read_float(rdram, ball + ball_field::pos_z) +
                            static_cast<float>(signed_word(rdram, arguments + 8)));
            set_arguments(ctx, spark_descriptor, effect_node_class, 0, effect_node_flags);
            set_stack_arguments(rdram, ctx, {spark, rise_draw});
        }
        QUARN_CALL(object, func_8027ACF0);
        frame_word(rdram, ctx, frame_object) = low(ctx->r2);
        // The position was copied from the ball once, above. From here the spark only climbs by
        // this speed each tick and does not follow the ball.
        frame_word(rdram, ctx, frame_spark + effect_block::speed_y) = float_bits(spark_rise);
        {
            const uint32_t shorter = draw(rdram, ctx, 2);
            // With draws of 0 or 1 the frames run from 0 or 1 up to, but not including, 8 or 9.
            // The spark is then shown for 7 to 9 ticks and rises between 2.45 and 3.15 in all.
            frame_word(rdram, ctx, frame_last) = 9 - shorter;
            const uint32_t first = draw(rdram, ctx, 2);
            frame_word(rdram, ctx, frame_shown) = first;
        }
        // Both bounds are read back from the frame on each pass because the loop sleeps in
        // between.
        while (as_signed(frame_word(rdram, ctx, frame_shown)) < as_signed(frame_word(rdram, ctx, frame_last))) {
            {
                const uint32_t spark = low(ctx->r29) + frame_spark;
                write_float(rdram, spark + effect_block::y,
                            read_float(rdram, spark + effect_block::y) +
                                read_float(rdram, spark + effect_block::speed_y));
                word(rdram, spark + effect_block::word_1b4) = frame_word(rdram, ctx, frame_shown);
                word(rdram, spark + effect_block::frame) = frame_word(rdram, ctx, frame_shown);
            }
            // Counted up after the record has taken the current frame, so the first frame shown is
            // the one drawn at the start.
            frame_word(rdram, ctx, frame_shown) += 1;
            set_arguments(ctx, 1);
            QUARN_CALL(rise, process_sleep);
        }
        // The spark's record is in this frame, so its object goes before the frame is closed.
        set_arguments(ctx, frame_word(rdram, ctx, frame_object));
        QUARN_CALL(object_off, func_8027AF60);
        close_frame(ctx, spark_frame_size);
    }
}
