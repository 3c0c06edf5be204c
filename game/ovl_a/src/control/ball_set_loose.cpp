// The ball set loose from a player's hands (a0 his record): tipped or batted
// up (the deflection, a1-a3 the base velocity x, y and z as float bits), or
// knocked out by a hit (the knock-out, a1 and a2 the base x and z). Each
// starts the ball at his right hand with a random scatter on the base,
// frees it, notes who let it go, counts it for his team and leaves where it
// will come down for the players who run to it.
#include "control_rules.hpp"

#include "../ball/ball_flight.hpp"

#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

// The knock-out's frame: the player's record and the base x and z, kept
// across the cues.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_base_x = 0x24;
constexpr uint32_t frame_base_z = 0x28;

constexpr uint32_t hand = flight::right_hand;
// A tip scatters the base by up to six tenths either way across and adds
// one to two upward; a knock-out scatters by steps of 0.3 and rises by a
// whole number below four.
constexpr float tenth = std::bit_cast<float>(0x3DCCCCCDu);
constexpr uint32_t tip_steps = 12;
constexpr uint32_t tip_rise_steps = 10;
constexpr float tip_least_rise = 10.0f;
constexpr float knock_step = std::bit_cast<float>(0x3E99999Au); // 0.3
constexpr uint32_t knock_steps = 8;
constexpr uint32_t knock_rises = 4;
constexpr float gravity_half = 0.04f;
constexpr float gravity_twice_half = std::bit_cast<float>(0xBDA3D70Au); // -0.08

constexpr uint32_t flag_ball_tipped = 0x10;
constexpr uint32_t flag_ball_knocked_loose = 0x800;
constexpr uint32_t flag_cleared_when_loose = 0x400;
constexpr uint32_t ball_flag_tipped = 0x10;
constexpr uint32_t ball_flags_kept_when_knocked = 0xFFFFCFC3;
constexpr uint32_t passer_mode = 5;
constexpr uint32_t loose_mode = 7;

// Where a ball loose from (x0, y0, z0) with ground speed (vx, vz) comes down
// after t ticks.
void set_landing(uint8_t* rdram, const flight::Point& from, float vx, float vz, float t) {
    write_float(rdram, ball + ball_field::land_x, from.x + t * vx);
    write_float(rdram, ball + ball_field::land_y, 0.0f);
    write_float(rdram, ball + ball_field::land_z, from.z + t * vz);
}

// The ball at the hand with its velocity, free, and let go by the player.
void release(uint8_t* rdram, uint32_t record, const flight::Point& from, float vx, float vy, float vz) {
    write_float(rdram, ball + ball_field::pos_x, from.x);
    write_float(rdram, ball + ball_field::pos_y, from.y);
    write_float(rdram, ball + ball_field::pos_z, from.z);
    write_float(rdram, ball + ball_field::vel_x, vx);
    write_float(rdram, ball + ball_field::vel_y, vy);
    write_float(rdram, ball + ball_field::vel_z, vz);
    word(rdram, ball_ticks) = 0;
    word(rdram, ball_target) = no_player;
    word(rdram, ball_carrier) = no_player;
    word(rdram, ball_thrower) = index_of(rdram, record);
}

// A scatter of `steps` draws around 0, `scale` a step.
float scatter(uint32_t drawn, uint32_t steps, float scale) {
    return (static_cast<float>(drawn) - static_cast<float>(steps / 2)) * scale;
}

} // namespace

extern "C" void ovl_a_func_802FD494(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const float base_x = bits_float(low(ctx->r5));
    const float base_y = bits_float(low(ctx->r6));
    const float base_z = bits_float(low(ctx->r7));
    team_stat(rdram, team_of(rdram, record), stats::balls_tipped) += 1;
    const flight::Point from = flight::joint_of(rdram, record, hand);
    const uint32_t x_draw = draw(rdram, ctx, tip_steps);
    const uint32_t z_draw = draw(rdram, ctx, tip_steps);
    const uint32_t y_draw = draw(rdram, ctx, tip_rise_steps);
    const float vx = base_x + scatter(x_draw, tip_steps, tenth);
    const float vz = base_z + scatter(z_draw, tip_steps, tenth);
    const float vy = base_y + (static_cast<float>(y_draw) + tip_least_rise) * tenth;
    release(rdram, record, from, vx, vy, vz);
    const uint32_t mode = word(rdram, ball_mode);
    word(rdram, ball_mode) = mode == ball_pass || mode == ball_deflected ? ball_deflected : ball_pop_up;
    word(rdram, play_flags) = (word(rdram, play_flags) | flag_ball_tipped) & ~flag_cleared_when_loose;
    word(rdram, ball_flags) |= ball_flag_tipped;
    set_landing(rdram, from, vx, vz, flight::landing_time(rdram, ctx, -gravity_half, vy, from.y));
}

extern "C" void ovl_a_func_802FD6C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD6C0, 0x802FD6C0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_base_x) = low(ctx->r5);
        frame_word(rdram, ctx, frame_base_z) = low(ctx->r6);
        QUARN_CALL(cues, ovl_a_func_80304A3C);
        const uint32_t record = frame_word(rdram, ctx, frame_record);
        team_stat(rdram, team_of(rdram, record), stats::balls_knocked_loose) += 1;
        if (field(rdram, record, player::mode) == passer_mode)
            field(rdram, record, player::mode) = loose_mode;
        const flight::Point from = flight::joint_of(rdram, record, hand);
        const uint32_t x_draw = draw(rdram, ctx, knock_steps);
        const uint32_t z_draw = draw(rdram, ctx, knock_steps);
        const uint32_t y_draw = draw(rdram, ctx, knock_rises);
        const float vx = bits_float(frame_word(rdram, ctx, frame_base_x)) + scatter(x_draw, knock_steps, knock_step);
        const float vz = bits_float(frame_word(rdram, ctx, frame_base_z)) + scatter(z_draw, knock_steps, knock_step);
        const float vy = static_cast<float>(y_draw);
        // The later of the two times its height comes down to the ground.
        const float root = std::sqrt(vy * vy + 4.0f * from.y * gravity_half);
        const float t = std::max((root - vy) / gravity_twice_half, (-vy - root) / gravity_twice_half);
        release(rdram, record, from, vx, vy, vz);
        word(rdram, ball_mode) = ball_pop_up;
        word(rdram, ball_flags) &= ball_flags_kept_when_knocked;
        word(rdram, play_flags) = (word(rdram, play_flags) | flag_ball_knocked_loose) & ~flag_cleared_when_loose;
        word(rdram, release_x) = field(rdram, record, player::pos_x);
        set_landing(rdram, from, vx, vz, t);
        close_frame(ctx, frame_size);
    }
}
