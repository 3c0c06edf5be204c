// Motion-script commands that set the player's velocity, in the world, in
// his own frame or along another player's facing, and turn him.
#include "motion.hpp"

#include <initializer_list>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

constexpr int32_t turn_units = 1024;

} // namespace

extern "C" {

// Stands still.
void func_8027E5E4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    for (uint32_t field : {vel_x, vel_y, vel_z})
        set_player_float(rdram, player, field, 0.0f);
}

// Stops horizontally.
void func_8027F09C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    set_player_float(rdram, player, vel_x, 0.0f);
    set_player_float(rdram, player, vel_z, 0.0f);
}

// f32 v: vertical velocity.
void func_8027F1E4(uint8_t* rdram, dideve_context* ctx) {
    set_player_float(rdram, low(ctx->r4), vel_y, read_float_operand(rdram, low(ctx->r5)));
}

// f32 lx, ly, lz: a velocity in the player's own frame (z ahead, x to the
// side), turned to his facing.
void func_8027F0AC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const float side = read_float_operand(rdram, channel);
    const float up = read_float_operand(rdram, channel);
    const float ahead = read_float_operand(rdram, channel);
    const int32_t facing = as_signed(word(rdram, player + player::facing));
    const float sine = angle_sine(rdram, ctx, facing);
    const float cosine = angle_cosine(rdram, ctx, facing);
    set_player_float(rdram, player, vel_x, ahead * sine + side * cosine);
    set_player_float(rdram, player, vel_y, up);
    set_player_float(rdram, player, vel_z, ahead * cosine - side * sine);
}

// f32 v: a speed along the facing of the player the reference word names.
void func_8027F3E0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const float speed = read_float_operand(rdram, low(ctx->r5));
    const int32_t facing = as_signed(word(rdram, word(rdram, player + player::ref_player) + player::facing));
    const float sine = angle_sine(rdram, ctx, facing);
    const float cosine = angle_cosine(rdram, ctx, facing);
    set_player_float(rdram, player, vel_x, speed * sine);
    set_player_float(rdram, player, vel_z, speed * cosine);
}

// f32 v: the command float.
void func_8027F490(uint8_t* rdram, dideve_context* ctx) {
    set_player_float(rdram, low(ctx->r4), player::command_float, read_float_operand(rdram, low(ctx->r5)));
}

// u32 A: the facing turns by -A at once, and the next blend turns the start
// pose's root by +A, so the two cancel where the blend starts and the figure
// turns over the blend's length. Without a blend it turns at once.
void func_8027FBEC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const uint32_t angle = read_word(rdram, channel);
    set_flags(rdram, channel, seq_flag::turn_pending);
    channel_word(rdram, channel, motion_channel::turn_angle) = angle;
    const int32_t turned = as_signed(word(rdram, player + player::facing) - angle) % turn_units;
    word(rdram, player + player::facing) = static_cast<uint32_t>(turned);
    word(rdram, player + player::heading) = static_cast<uint32_t>(turned);
}

} // extern "C"
