// Action-script routines that turn a player: by an offset, toward his
// partner, along his motion, toward the ball, and the tests that turn him
// only when the ball holder, his target or the ball's landing point lies
// within a limit of his facing.
#include "script_routines.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame of the routines that ask for a heading: the player and the
// routine's argument, which the heading's call replaces in a0-a3, and a
// point handed to it (x, y and z like a record's position).
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_argument = frame_record + 4;
constexpr uint32_t frame_point = frame_record + 8;
constexpr uint32_t frame_size = frame_point + 0x10;
constexpr uint32_t point_z = 8;

void face(uint8_t* rdram, uint32_t record, uint32_t heading) {
    field(rdram, record, player::facing) = heading;
    field(rdram, record, player::facing_target) = heading;
}

uint32_t facing_of(uint8_t* rdram, uint32_t record) { return field(rdram, record, player::facing); }

// Opens the frame with the player and a1 kept in it.
void keep_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t argument = low(ctx->r5);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_record) = record;
    frame_word(rdram, ctx, frame_argument) = argument;
}
uint32_t kept_record(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
uint32_t kept_argument(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_argument); }

// a0 and a1 of the heading from the kept player's position to a point of
// console RAM.
void set_heading_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    set_arguments(ctx, kept_record(rdram, ctx), point);
}

} // namespace

extern "C" {

// a1 offset, a2 rate: the body turns toward the facing less the offset.
void ovl_a_func_802F8700(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const int32_t turned = as_signed(facing_of(rdram, record) - low(ctx->r5));
    field(rdram, record, player::facing_target) = static_cast<uint32_t>(turned % static_cast<int32_t>(full_turn));
    field(rdram, record, player::turn_rate) = low(ctx->r6);
}

// a1 offset: the facing turned at once.
void ovl_a_func_802F876C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    face(rdram, record, wrapped_angle(facing_of(rdram, record) + low(ctx->r5)));
}

// The routines that follow the partner need one: scripts use them on
// engaged players, and a player without a partner keeps his facing rather
// than read a record at address 0.

// a1 offset: the partner's facing and the offset.
void ovl_a_func_802F872C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t partner = field(rdram, record, player::partner);
    if (partner != 0)
        face(rdram, record, wrapped_angle(facing_of(rdram, partner) + low(ctx->r5)));
}

void ovl_a_func_802F90D4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t partner = field(rdram, record, player::partner);
    if (partner != 0)
        face(rdram, record, facing_of(rdram, partner));
}

// Straight at the partner.
void ovl_a_func_802F879C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t partner = field(rdram, record, player::partner);
    if (partner != 0)
        face(rdram, record, bearing(rdram, index_of(rdram, record), index_of(rdram, partner)));
}

// a1 offset: along the player's motion, turned by the offset.
void ovl_a_func_802F9500(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9500, 0x802F9500) {
        keep_arguments(rdram, ctx);
        {
            const uint32_t record = kept_record(rdram, ctx);
            const uint32_t point = low(ctx->r29) + frame_point;
            write_float(rdram, point, real(rdram, record, player::pos_x) + real(rdram, record, player::vel_x));
            write_float(rdram, point + point_z,
                        real(rdram, record, player::pos_z) + real(rdram, record, player::vel_z));
            set_heading_arguments(rdram, ctx, point);
        }
        QUARN_CALL(heading, func_8028092C);
        field(rdram, kept_record(rdram, ctx), player::facing_target) =
            wrapped_angle(low(ctx->r2) + kept_argument(rdram, ctx));
        close_frame(ctx, frame_size);
    }
}

// a1 ticks: toward the ball (or where it was let go while nobody holds
// it), at a rate that completes the turn in that many ticks.
void ovl_a_func_802F9178(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9178, 0x802F9178) {
        keep_arguments(rdram, ctx);
        set_heading_arguments(rdram, ctx, ball_held(rdram) ? ball : release_point);
        QUARN_CALL(heading, func_8028092C);
        {
            const uint32_t record = kept_record(rdram, ctx);
            const int32_t ticks = as_signed(kept_argument(rdram, ctx));
            const uint32_t heading = low(ctx->r2);
            field(rdram, record, player::facing_target) = heading;
            const int32_t gap = static_cast<int32_t>(folded_difference(facing_of(rdram, record), heading));
            // A turn in no ticks at all is a turn at once: the whole gap in
            // one tick, where the division would trap.
            field(rdram, record, player::turn_rate) = static_cast<uint32_t>(ticks == 0 ? gap : gap / ticks);
            close_frame(ctx, frame_size);
        }
    }
}

// a1 limit: turns toward the ball holder (or, while nobody holds the ball,
// toward the partner when he is the ball's target) when he is within the
// limit; v0 0 when turned, 1 when not.
void ovl_a_func_802F87DC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const int32_t limit = as_signed(low(ctx->r5));
    uint32_t j = word(rdram, ball_carrier);
    if (!ball_held(rdram)) {
        const uint32_t partner = field(rdram, record, player::partner);
        if (partner == 0 || index_of(rdram, partner) != word(rdram, ball_target))
            return answer(ctx, true);
        j = index_of(rdram, partner);
    }
    if (static_cast<int32_t>(angle_gap(rdram, ctx, index_of(rdram, record), j)) > limit)
        return answer(ctx, true);
    aim_at(rdram, record, j);
    answer(ctx, false);
}

// a1 limit: turns toward the chosen target when he is within the limit.
void ovl_a_func_802F888C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const int32_t limit = as_signed(low(ctx->r5));
    const uint32_t j = field(rdram, record, player::target_index);
    if (j == no_player || static_cast<int32_t>(angle_gap(rdram, ctx, index_of(rdram, record), j)) > limit)
        return answer(ctx, true);
    aim_at(rdram, record, j);
    answer(ctx, false);
}

// a1 limit: turns toward the ball's landing point when it lies within the
// limit on one side of the facing; the difference is not folded, so a
// point just the other way round counts as almost a whole turn away.
void ovl_a_func_802F8920(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F8920, 0x802F8920) {
        keep_arguments(rdram, ctx);
        set_heading_arguments(rdram, ctx, ball + ball_field::land_x);
        QUARN_CALL(heading, func_8028092C);
        {
            const uint32_t record = kept_record(rdram, ctx);
            const int32_t limit = as_signed(kept_argument(rdram, ctx));
            const uint32_t heading = low(ctx->r2);
            const int32_t difference = as_signed(wrapped_angle(facing_of(rdram, record) - heading));
            if (difference <= limit)
                field(rdram, record, player::facing_target) = heading;
            close_frame(ctx, frame_size);
            answer(ctx, difference > limit);
        }
    }
}

// a1 limit: whether the ball holder is within the limit of the facing
// (no turn); no when nobody holds the ball.
void ovl_a_func_802F940C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const int32_t limit = as_signed(low(ctx->r5));
    if (!ball_held(rdram))
        return answer(ctx, false);
    const uint32_t gap = angle_gap(rdram, ctx, index_of(rdram, record), word(rdram, ball_carrier));
    answer(ctx, static_cast<int32_t>(gap) <= limit);
}
}
