// The knocked-off item's process: thrown from the carrier's hand, it falls,
// bounces (turned a little at random, the first three bounces heard) and
// tumbles until it lies still; it runs until the next knock-off ends it.
#include "loose_item.hpp"

#include <ovl_a/loose_item_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

// Byte offsets into the item_look record, whose two words throw_item fills for each new item.
constexpr uint32_t item_look_kind = 0x00;
constexpr uint32_t item_look_variant = 0x34;
constexpr uint32_t item_kind = 4;
constexpr uint32_t team_look_variant = 8;
constexpr uint32_t hand_bone = 8;

// The same size goes to vel_x and vel_z, so the horizontal throw speed is 0.35 * sqrt(2), about
// 0.495.
constexpr float throw_across = std::bit_cast<float>(0x3EB33333u); // 0.35
constexpr float throw_up = std::bit_cast<float>(0x3FCCCCCDu);     // 1.6
constexpr uint32_t percent = 100;
constexpr uint32_t other_way_chance = 45;
constexpr uint32_t opaque = 255;
constexpr uint32_t tumble_step = 40;
constexpr float item_size = 2.0f;

constexpr uint32_t item_object_flags = 0x40400;

// Half of gravity, as the half-a-t-squared term of a fall needs; change the two together.
constexpr float fall = std::bit_cast<float>(0xBD23D70Au);    // -0.04
constexpr float gravity = std::bit_cast<float>(0xBDA3D70Au); // -0.08
constexpr float floor_share = 0.9f;
constexpr uint32_t heard_bounces = 3;
constexpr uint32_t bounce_cue = 0x6C;
constexpr uint32_t bounce_volume = 0x87;
constexpr uint32_t bounce_pan = 0x7F;
constexpr uint32_t bounce_control = 10;
constexpr uint32_t has_bounced = 0x20;
// While this bit is set in item::flags the tumble angle comes from the flight direction instead of
// the running tumble_sum.
constexpr uint32_t follows_flight = 0x2;
constexpr float bounce_speed_share = 0.5f;
// This is 2 / 0.08: an item that leaves the floor at vel_y is back down after about 25 * vel_y
// ticks. It depends on gravity above.
constexpr float rest_ticks = 25.0f;
constexpr uint32_t wide_turn = 201;
constexpr uint32_t narrow_turn = 157;
constexpr uint32_t spin_range = 35;
constexpr uint32_t spin_least = 30;

// The frame: the stack arguments of the draw record, the bounce's angle,
// its horizontal speed and the angle from the arc sine.
constexpr uint32_t frame_size = 0x30;
// Holds two things in turn: first a 0 or 1 for the sign of the old vel_x, then the bounce angle
// that turn_bounce reads.
constexpr uint32_t frame_angle = 0x20;
constexpr uint32_t frame_speed = 0x24;

float& at(uint8_t* rdram, uint32_t field) { return single(rdram, loose_item + field); }
uint32_t& word_at(uint8_t* rdram, uint32_t field) { return word(rdram, loose_item + field); }

// The throw's 0.35 and 0.35 give about 0.495. Callers that divide by this check first that the
// item moves horizontally.
float horizontal_speed(uint8_t* rdram) {
    return std::sqrt(at(rdram, item::vel_x) * at(rdram, item::vel_x) + at(rdram, item::vel_z) * at(rdram, item::vel_z));
}

// The arguments of the arc sine in game units.
void set_arc_sine(dideve_context* ctx, float value) { ctx->f12.fl = value; }

// Passes the angle as the integer argument and takes the float result from f0; turn_bounce gets
// both its cosine and its sine this way.
float table(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t angle) {
    call_with(rdram, ctx, function, angle);
    return ctx->f0.fl;
}

// Fills the one record at loose_item, which each throw reuses, so state left by the item before
// has to be overwritten here.
void throw_item(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    const uint32_t record = player_at(index);
    // The copy starts at pos_x and must come before the velocity writes: a block longer than 12
    // bytes runs on over vel_x.
    copy_bytes(rdram, loose_item + item::pos_x, bone_at(record, hand_bone), bone_size);
    at(rdram, item::vel_x) = throw_across;
    at(rdram, item::vel_y) = throw_up;
    at(rdram, item::vel_z) = throw_across;
    // Both signs flip together, so the item leaves along (0.35, 0.35) or (-0.35, -0.35); vel_y
    // stays upward either way.
    if (draw(rdram, ctx, percent) < other_way_chance) {
        at(rdram, item::vel_x) = -at(rdram, item::vel_x);
        at(rdram, item::vel_z) = -at(rdram, item::vel_z);
    }
    word_at(rdram, item::alpha) = opaque;
    word_at(rdram, item::tumble_sum) = 0;
    word_at(rdram, item::tumble_step) = tumble_step;
    // Back at 0 so that rebound reports a cue for this item's first three bounces too.
    word_at(rdram, item::bounces) = 0;
    at(rdram, item::size) = item_size;
    word(rdram, item_look + item_look_kind) = item_kind;
    // Goes through the carrier's team_look_ptr and takes the word 8 bytes into what it points at.
    word(rdram, item_look + item_look_variant) =
        word(rdram, word(rdram, record + player::team_look_ptr) + team_look_variant);
}

// The tick's flight, up to a bounce: whether the item reached the floor.
bool fly(uint8_t* rdram) {
    const float t = static_cast<float>(signed_word(rdram, frame_step));
    at(rdram, item::pos_x) += at(rdram, item::vel_x) * t;
    at(rdram, item::pos_z) += at(rdram, item::vel_z) * t;
    // Uses vel_y as it stood before this tick's gravity, so this line must stay ahead of the next.
    // On the first tick with t = 1, pos_y gains 1.6 - 0.04 = 1.56 and vel_y then drops to 1.52.
    at(rdram, item::pos_y) += at(rdram, item::vel_y) + fall * t * t;
    at(rdram, item::vel_y) += gravity * t;
    // The floor is met at nine tenths of the size, not at zero: 2.0 * 0.9 = 1.8.
    return at(rdram, item::pos_y) <= at(rdram, item::size) * floor_share;
}

// The bounce's rebound; v true when a bounce cue is due.
bool rebound(uint8_t* rdram) {
    // The count before this bounce decides the cue: 0, 1 and 2 return true, 3 and above false.
    const uint32_t bounces = word_at(rdram, item::bounces);
    word_at(rdram, item::bounces) = bounces + 1;
    // The product is rounded to single precision before the subtraction below. Merging the two
    // steps could change the last bits of the speed.
    const float scaled =
        static_cast<float>(static_cast<double>(at(rdram, item::vel_y)) * read_double(rdram, bounce_k1));
    at(rdram, item::vel_y) = static_cast<float>(static_cast<double>(scaled) - read_double(rdram, bounce_k2));
    word_at(rdram, item::flags) |= has_bounced;
    word_at(rdram, item::bounce_tick) = word(rdram, frame_counter);
    // Lifts the item back to the contact height, since the tick may have carried it below.
    at(rdram, item::pos_y) = at(rdram, item::size) * floor_share;
    return bounces < heard_bounces;
}

// Zero vel_x and vel_z make moving false, so the main loop then sets tumble to 0 and skips heading
// and spin.
void come_to_rest(uint8_t* rdram) {
    at(rdram, item::vel_x) = 0.0f;
    at(rdram, item::vel_y) = 0.0f;
    at(rdram, item::vel_z) = 0.0f;
    at(rdram, item::rest_x) = at(rdram, item::pos_x);
    at(rdram, item::rest_y) = 0.0f;
    at(rdram, item::rest_z) = at(rdram, item::pos_z);
}

// The bounce's new direction: the old one turned by six draws.
void turn_bounce(uint8_t* rdram, dideve_context* ctx) {
    // Each draw has its own statement because C++ does not fix the order of operands within one
    // sum, and the order decides which random number gets which range.
    const uint32_t d1 = draw(rdram, ctx, wide_turn);
    const uint32_t d2 = draw(rdram, ctx, narrow_turn);
    const uint32_t d3 = draw(rdram, ctx, narrow_turn);
    const uint32_t d4 = draw(rdram, ctx, wide_turn);
    const uint32_t d5 = draw(rdram, ctx, narrow_turn);
    const uint32_t d6 = draw(rdram, ctx, narrow_turn);
    // Three draws added and three of the same ranges subtracted centre the turn on zero: 120 + 80
    // + 30 - 50 - 100 - 60 turns by 20. A negative total wraps as unsigned.
    const uint32_t angle = frame_word(rdram, ctx, frame_angle) + d1 + d2 + d3 - d4 - d5 - d6;
    const float speed = bits_float(frame_word(rdram, ctx, frame_speed));
    const float cosine = table(rdram, ctx, func_8024D348, angle);
    const float sine = table(rdram, ctx, func_8024D2C0, angle);
    // Each bounce keeps half the horizontal speed, so 0.495 becomes about 0.247. The speed comes
    // from the frame because vel_x is overwritten here.
    at(rdram, item::vel_x) = cosine * bounce_speed_share * speed;
    at(rdram, item::vel_z) = sine * bounce_speed_share * speed;
    // Predicts the next landing point from the new velocities, so it must follow the two lines
    // above. With vel_y 1.0 and vel_x 0.2 it lies 5 units further along x.
    at(rdram, item::rest_x) = at(rdram, item::pos_x) + rest_ticks * at(rdram, item::vel_y) * at(rdram, item::vel_x);
    at(rdram, item::rest_y) = 0.0f;
    at(rdram, item::rest_z) = at(rdram, item::pos_z) + rest_ticks * at(rdram, item::vel_y) * at(rdram, item::vel_z);
}

// Leaves vel_y out. True also means that horizontal speed is fit to be a divisor for the heading.
bool moving(uint8_t* rdram) { return at(rdram, item::vel_x) != 0.0f || at(rdram, item::vel_z) != 0.0f; }

// Adds at least 30 on every moving tick, plus a random part, so the spin is uneven but does not
// reverse.
void spin(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t range = draw(rdram, ctx, spin_range);
    word_at(rdram, item::spin) += range + spin_least;
}

} // namespace

// a0 the block {carrier's index}.
extern "C" void ovl_a_func_802FC9D4(uint8_t* rdram, dideve_context* ctx) {
    // Values needed after a QUARN_CALL are read back from the frame or the item's record, not kept
    // in C++ locals. The loop has no exit, so the frame is not closed here.
    QUARN_RESUMABLE(ovl_a_func_802FC9D4, 0x802FC9D4) {
        open_frame(ctx, frame_size);
        // The index is read through a0 first, before the calls below put their own arguments
        // there.
        throw_item(rdram, ctx, word(rdram, low(ctx->r4)));
        set_arguments(ctx, item_object_name, item_object_group, 0, item_object_flags);
        set_stack_arguments(rdram, ctx, {loose_item, item_draw_routine});
        QUARN_CALL(object, func_8027ACF0);
        for (;;) {
            if (fly(rdram)) {
                // The old vx decides the side of the turn, before the rebound.
                frame_word(rdram, ctx, frame_angle) = at(rdram, item::vel_x) < 0.0f ? 1 : 0;
                if (rebound(rdram)) {
                    set_cue_arguments(rdram, ctx, effects_bank, bounce_cue, bounce_volume, bounce_pan, bounce_control);
                    QUARN_CALL(bounce_cue, func_8027BF6C);
                }
                // With no upward speed left after the rebound the item stops; otherwise it gets a
                // new direction.
                if (at(rdram, item::vel_y) <= 0.0f) {
                    come_to_rest(rdram);
                } else {
                    frame_word(rdram, ctx, frame_speed) = float_bits(horizontal_speed(rdram));
                    // Guards the division: an item falling straight down has no direction, and the
                    // else branch supplies the angle directly.
                    if (bits_float(frame_word(rdram, ctx, frame_speed)) > 0.0f) {
                        set_arc_sine(ctx, at(rdram, item::vel_z) / bits_float(frame_word(rdram, ctx, frame_speed)));
                        QUARN_CALL(bounce_angle, func_802811EC);
                        // An arc sine covers only half the circle, so a negative old vel_x mirrors
                        // the angle. For (-0.35, -0.35) the ratio is about -0.707, minus an eighth
                        // of a turn, which becomes five eighths.
                        ctx->r2 = sign_extend(frame_word(rdram, ctx, frame_angle) != 0 ? half_turn - low(ctx->r2)
                                                                                       : low(ctx->r2));
                    } else {
                        ctx->r2 = sign_extend(frame_word(rdram, ctx, frame_angle) != 0 ? half_turn : 0);
                    }
                    frame_word(rdram, ctx, frame_angle) = low(ctx->r2);
                    turn_bounce(rdram, ctx);
                }
            }
            word_at(rdram, item::frames_flown) += 1;
            if (!moving(rdram)) {
                word_at(rdram, item::tumble) = 0;
            } else {
                set_arc_sine(ctx, at(rdram, item::vel_x) / horizontal_speed(rdram));
                QUARN_CALL(heading, func_802811EC);
                // Measured from the z axis, unlike the bounce angle, so here the sign of vel_z
                // picks the mirrored half. The mask brings that half back within one turn.
                word_at(rdram, item::heading) =
                    at(rdram, item::vel_z) >= 0.0f ? low(ctx->r2) : (half_turn - low(ctx->r2)) & angle_mask;
                if ((word_at(rdram, item::flags) & follows_flight) == 0) {
                    word_at(rdram, item::tumble_sum) += word_at(rdram, item::tumble_step);
                    // Only the stored angle is reduced; tumble_sum itself keeps growing by 40 a
                    // tick.
                    word_at(rdram, item::tumble) = static_cast<uint32_t>(as_signed(word_at(rdram, item::tumble_sum)) %
                                                                         static_cast<int32_t>(full_turn));
                } else {
                    {
                        // The braces end these locals before the QUARN_CALL that follows.
                        const float vx = at(rdram, item::vel_x);
                        const float vy = at(rdram, item::vel_y);
                        const float vz = at(rdram, item::vel_z);
                        // The climb angle's sine: at the throw's speeds 1.6 / 1.675, about 0.955.
                        // The root is not zero because moving was true.
                        set_arc_sine(ctx, vy / std::sqrt(vx * vx + vy * vy + vz * vz));
                    }
                    QUARN_CALL(tumble, func_802811EC);
                    word_at(rdram, item::tumble) = low(ctx->r2);
                }
                spin(rdram, ctx);
            }
            // Gives up control until the next tick; the endless loop has no other pause of its
            // own.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
