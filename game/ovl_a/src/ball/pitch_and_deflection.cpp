// The short backward pitch, the spike into the ground, and a ball in flight
// deflected by a player: each sets the ball's flight and when and where it
// comes down.
#include "ball_flight.hpp"

#include <ovl_a/ball_draw_names.hpp>

#include <resumable/resumable.hpp>

#include <cmath>

namespace ovl_a {

namespace {

using flight::Point;

// Sets a ball moving in two ways. The pitch and the spike start a new flight from the thrower's
// left hand and hand it to write_flight. The deflection instead reads the velocity the ball
// already has, slows, lifts and turns it by random draws, and writes velocity, landing point and
// flags back in place. Its draws are taken in a fixed order, each in a statement of its own, so
// the same random sequence gives the same deflection.
constexpr uint32_t pitch_turn = 576;
constexpr float pitch_speed = 1.5f;
constexpr float pitch_rise = 1.8f;
constexpr float spike_speed = 1.5f;
// A draw of 9000 adds 1.0, for a spike speed of 2.5.
constexpr float spike_spread = 0.00011111111f;
constexpr float spike_drop = -5.5f;

// The deflection's frame: the callees' stack arguments and the player.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_player = 0x20;
// The saved player must lie above the argument slots, or a callee storing its arguments there
// would overwrite it.
static_assert(frame_player >= outgoing_area);

constexpr float least_speed = 0.001f;
constexpr float highest_rise = 2.7f;
constexpr float gravity_half = 0.04f;
constexpr uint32_t pitch_follows_velocity = 0x2;
constexpr uint32_t deflected = 0x200;

float table(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t angle) {
    call_with(rdram, ctx, function, angle);
    return bits_float(ctx->f0.u32l);
}

// Relies on the three velocity floats lying side by side: axis 0 is x, 1 is y and 2 is z.
float velocity(uint8_t* rdram, uint32_t axis) { return read_float(rdram, ball + ball_field::vel_x + 4 * axis); }

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the thrower's record, a1 non-zero for a pitch, 0 for a spike.
extern "C" void ovl_a_func_8032A3B8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t thrower = low(ctx->r4);
    const bool pitch = low(ctx->r5) != 0;
    const Point from = flight::joint_of(rdram, thrower, flight::left_hand);
    flight::launch_from(rdram, from);
    float vx = 0.0f;
    float vy = 0.0f;
    float vz = 0.0f;
    if (pitch) {
        // Unsigned arithmetic: a facing below 576 wraps round to a large value, which goes to the
        // table calls as it is.
        const uint32_t heading = word(rdram, thrower + player::facing) - pitch_turn;
        vx = table(rdram, ctx, func_8024D2C0, heading) * pitch_speed;
        vz = table(rdram, ctx, func_8024D348, heading) * pitch_speed;
        vy = pitch_rise;
    } else {
        // A spike doesn't look at the thrower's facing: vz stays 0 and only the speed along x
        // varies.
        const uint32_t spread = draw(rdram, ctx, 10000);
        vx = spike_speed + static_cast<float>(as_signed(spread)) * spike_spread;
        vy = spike_drop;
    }
    const float t = flight::landing_time(rdram, ctx, 0.0f, static_cast<float>(truncate_to_word(vy)),
                                         static_cast<float>(truncate_to_word(from.y)));
    flight::write_flight(rdram, from, vx, vy, vz, truncate_to_word(t));
}

// a0 the deflecting player's record.
extern "C" void ovl_a_func_80326084(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80326084, 0x80326084) {
        open_frame(ctx, frame_size);
        // Kept in the frame because a0 need not still hold the player once the call returns.
        frame_word(rdram, ctx, frame_player) = low(ctx->r4);
        // a0 is still the player.
        QUARN_CALL(call, ovl_a_func_803049F4);
        // Counted before the speed test, so touching a ball that hardly moves still adds to the
        // team's deflections.
        team_stat(rdram, word(rdram, frame_word(rdram, ctx, frame_player) + player::team), stats::deflections) += 1;
        {
            const float vx = velocity(rdram, 0);
            const float vy = velocity(rdram, 1);
            const float vz = velocity(rdram, 2);
            float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
            // Guards the divisions below. The ball's velocity, landing and flags stay as they
            // were, and the frame has to be closed on this way out too.
            if (speed < least_speed) {
                close_frame(ctx, frame_size);
                return;
            }
            float dx = vx / speed;
            float dy = vy / speed;
            float dz = vz / speed;
            const uint32_t kept = draw(rdram, ctx, 31);
            // A draw of 20 keeps 85 percent of the speed.
            speed = speed * static_cast<float>(as_signed(kept) + 65) * 0.01f;
            const uint32_t roll = draw(rdram, ctx, 4);
            const uint32_t lift = draw(rdram, ctx, 41);
            // The share of lift: a draw of 20 gives 0.30, or 0.70 when the roll is 0.
            const float f = static_cast<float>(as_signed(lift) + (roll == 0 ? 50 : 10)) * 0.01f;
            // Must come before dx is shrunk, since it reads the full dx. With f = 0.3 and a
            // direction of (0.6, 0, 0.8) the result is (0.42, 0.18, 0.56).
            dy = f * (dx + dy) + dy;
            dx = (1.0f - f) * dx;
            dz = (1.0f - f) * dz;
            const uint32_t turn_a = draw(rdram, ctx, 257);
            const uint32_t turn_b = draw(rdram, ctx, 257);
            // The difference can turn the ball either way; 10 - 30 wraps to 0xFFFFFFEC, which
            // stands for -20.
            const uint32_t turn = turn_a - turn_b;
            const float s = table(rdram, ctx, func_8024D2C0, turn);
            const float c = table(rdram, ctx, func_8024D348, turn);
            float new_vy = speed * dy;
            // Turns the ground direction: s = 0 and c = 1 leave it alone, s = 1 and c = 0 send x
            // to -z and z to x.
            const float new_vx = speed * (dz * s + dx * c);
            const float new_vz = speed * (dz * c - dx * s);
            if (new_vy > highest_rise)
                new_vy = highest_rise;
            write_float(rdram, ball + ball_field::vel_x, new_vx);
            write_float(rdram, ball + ball_field::vel_y, new_vy);
            write_float(rdram, ball + ball_field::vel_z, new_vz);
            // Uses the rise after its cap, so the landing point agrees with the velocity just
            // written.
            const float t =
                flight::landing_time(rdram, ctx, -gravity_half, new_vy, read_float(rdram, ball + ball_field::pos_y));
            write_float(rdram, ball + ball_field::land_x, read_float(rdram, ball + ball_field::pos_x) + t * new_vx);
            write_float(rdram, ball + ball_field::land_z, read_float(rdram, ball + ball_field::pos_z) + t * new_vz);
            // Other flags survive: 0x7 becomes 0x205.
            word(rdram, ball_flags) = (word(rdram, ball_flags) & ~pitch_follows_velocity) | deflected;
        }
        close_frame(ctx, frame_size);
    }
}
