// Root motion: the part of an animation's root track that a frame adds
// moves the player along his facing, a pending height correction puts him
// back on the root's height, and tied players are placed from one another
// so that their figures stay aligned while each plays his own animation.
#include "motion.hpp"

#include <initializer_list>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

Root applied_root(uint8_t* rdram, uint32_t player) {
    return {player_float(rdram, player, player::root_applied + axis_x),
            player_float(rdram, player, player::root_applied + axis_y),
            player_float(rdram, player, player::root_applied + axis_z)};
}

void set_applied_root(uint8_t* rdram, uint32_t player, Root root) {
    set_player_float(rdram, player, player::root_applied + axis_x, root.x);
    set_player_float(rdram, player, player::root_applied + axis_y, root.y);
    set_player_float(rdram, player, player::root_applied + axis_z, root.z);
}

// Moves the player by the root's difference from what was already applied,
// turned to his facing; height is left alone.
void move_horizontally(uint8_t* rdram, dideve_context* ctx, uint32_t player, Root root) {
    const int32_t facing = as_signed(word(rdram, player + player::facing));
    const float sine = angle_sine(rdram, ctx, facing);
    const float cosine = angle_cosine(rdram, ctx, facing);
    const Root applied = applied_root(rdram, player);
    const float dx = root.x - applied.x;
    const float dz = root.z - applied.z;
    set_player_float(rdram, player, pos_x, player_float(rdram, player, pos_x) + (dz * sine + dx * cosine));
    set_player_float(rdram, player, pos_z, player_float(rdram, player, pos_z) + (dz * cosine - dx * sine));
}

void correct_height(uint8_t* rdram, uint32_t player, float height_reference) {
    const float applied = player_float(rdram, player, player::root_applied + axis_y);
    float height = player_float(rdram, player, pos_y) + (applied - height_reference);
    if (height < 0.0f)
        height = 0.0f;
    set_player_float(rdram, player, pos_y, height);
}

void place(uint8_t* rdram, dideve_context* ctx, uint32_t leader, uint32_t follower) {
    set_arguments(ctx, leader, follower);
    func_8027D138(rdram, ctx);
}

} // namespace

namespace main_segment::motion {

float angle_sine(uint8_t* rdram, dideve_context* ctx, int32_t angle) {
    set_arguments(ctx, static_cast<uint32_t>(angle));
    func_8024D2C0(rdram, ctx);
    return ctx->f0.fl;
}

float angle_cosine(uint8_t* rdram, dideve_context* ctx, int32_t angle) {
    set_arguments(ctx, static_cast<uint32_t>(angle));
    func_8024D348(rdram, ctx);
    return ctx->f0.fl;
}

void root_step(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t channel, Root root,
               float height_reference) {
    if (has_flags(rdram, channel, seq_flag::follows)) {
        place(rdram, ctx, word(rdram, player + player::partner), player);
        return;
    }
    if (has_flags(rdram, channel, seq_flag::no_root_motion))
        return;
    if (has_flags(rdram, channel, seq_flag::skip_horizontal))
        clear_flags(rdram, channel, seq_flag::skip_horizontal | seq_flag::no_root_motion);
    else
        move_horizontally(rdram, ctx, player, root);
    if (has_flags(rdram, channel, seq_flag::height_once)) {
        clear_flags(rdram, channel, seq_flag::height_once);
        correct_height(rdram, player, height_reference);
    }
    set_applied_root(rdram, player, root);
    if (has_flags(rdram, channel, seq_flag::leads))
        place(rdram, ctx, player, word(rdram, player + player::partner));
}

} // namespace main_segment::motion

// a0 leader, a1 follower: the follower takes the leader's facing, height and
// velocity, and stands where the difference of their root tracks puts him.
// His root is that of his channel A, whichever channel is stepping.
extern "C" void func_8027D138(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t leader = low(ctx->r4);
    const uint32_t follower = low(ctx->r5);
    if (leader == 0 || follower == 0)
        return;
    word(rdram, follower + player::facing) = word(rdram, leader + player::facing);
    word(rdram, follower + player::heading) = word(rdram, leader + player::heading);
    const uint32_t follower_channel = follower + player::channel_a;
    const Root root =
        scaled(root_entry(rdram, follower_channel, channel_int(rdram, follower_channel, motion_channel::frame)),
               player_float(rdram, follower, player::body_scale));
    set_applied_root(rdram, follower, root);

    const Root leader_root = applied_root(rdram, leader);
    const float dx = root.x - leader_root.x;
    const float dz = root.z - leader_root.z;
    const int32_t facing = as_signed(word(rdram, leader + player::facing));
    const float sine = angle_sine(rdram, ctx, facing);
    const float cosine = angle_cosine(rdram, ctx, facing);
    set_player_float(rdram, follower, pos_x, (player_float(rdram, leader, pos_x) + dx * cosine) + dz * sine);
    set_player_float(rdram, follower, pos_z, (player_float(rdram, leader, pos_z) + dz * cosine) - dx * sine);
    word(rdram, follower + pos_y) = word(rdram, leader + pos_y);
    for (uint32_t axis : {axis_x, axis_y, axis_z})
        word(rdram, follower + player::velocity + axis) = word(rdram, leader + player::velocity + axis);
}
