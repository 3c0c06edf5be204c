// The leap: the player jumps at a joint of another player, aiming where that
// joint will be when the flight ends. The heading is settled over up to four
// passes, each turning halfway toward the direction the velocity asks for.
#include "motion.hpp"

#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include <cmath>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

// Frame of the leap: the player, the target's record, the flight steps as a
// float, the aim point, the launch offsets and limits, the pass, the launch
// height of the last pass and the point the heading is taken to (x at +0,
// z at +8), kept across the heading calls.
constexpr uint32_t frame_size = 0x60;
constexpr uint32_t frame_player = 0x18;
constexpr uint32_t frame_target = 0x1C;
constexpr uint32_t frame_steps = 0x20;
constexpr uint32_t frame_aim = 0x24; // x, y, z
constexpr uint32_t frame_side = 0x30;
constexpr uint32_t frame_up = 0x34;
constexpr uint32_t frame_ahead = 0x38;
constexpr uint32_t frame_most_rise = 0x3C;
constexpr uint32_t frame_most_speed = 0x40;
constexpr uint32_t frame_least_speed = 0x44;
constexpr uint32_t frame_pass = 0x48;
constexpr uint32_t frame_launch_y = 0x4C;
constexpr uint32_t frame_point = 0x50;

constexpr int32_t at_match_player = -1;
constexpr int32_t at_own_target = -2;
constexpr int32_t no_player = -1;
constexpr int32_t flight_to_landing = -1;
// Without a player, the leap aims at the fourth player of the team the
// match word names.
constexpr int32_t team_size = 7;
constexpr int32_t team_fallback = 3;
constexpr uint32_t last_pass = 4;
constexpr float shortest_flight = 1.0f;
// Steps are logic frames; the console's division traps on a zero step here.

int32_t target_player(uint8_t* rdram, uint32_t player, int32_t index) {
    if (index == at_match_player)
        index = as_signed(word(rdram, ball_carrier));
    else if (index == at_own_target)
        index = as_signed(word(rdram, player + player::target_index));
    if (index == no_player)
        index = team_size * as_signed(word(rdram, offense_team)) + team_fallback;
    return index;
}

// Reads the nine operands and works out the flight and the aim point; false
// when the target player or joint is outside the match's tables, which stops
// the thread.
bool prepare_leap(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const int32_t index = target_player(rdram, player, as_signed(read_word(rdram, channel)));
    const uint32_t joint = read_word(rdram, channel);
    const int32_t flight = as_signed(read_word(rdram, channel));
    float operands[6];
    for (float& operand : operands)
        operand = read_float_operand(rdram, channel);
    if (index < 0 || index >= static_cast<int32_t>(player_record_count) || joint >= player::joint_count)
        return false;
    const uint32_t target = player_records + player_record_size * static_cast<uint32_t>(index);
    const uint32_t aimed_joint = target + player::joint_positions + player::position_size * joint;

    int32_t steps = flight;
    if (flight == flight_to_landing) {
        float t = later_root(player_float(rdram, player, pos_y) + operands[1], player_float(rdram, player, vel_y));
        if (t < shortest_flight)
            t = shortest_flight;
        steps = logic_frames(rdram, truncate_to_word(t), flight_trap);
    }
    const auto n = static_cast<float>(steps);
    const float fall = fall_rate * (n * n);
    const float aim_x = read_float(rdram, aimed_joint + axis_x) + player_float(rdram, target, vel_x) * n;
    const float aim_y = (read_float(rdram, aimed_joint + axis_y) + player_float(rdram, target, vel_y) * n) - fall;
    const float aim_z = read_float(rdram, aimed_joint + axis_z) + player_float(rdram, target, vel_z) * n;

    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_player) = player;
    frame_word(rdram, ctx, frame_target) = target;
    frame_word(rdram, ctx, frame_steps) = float_bits(n);
    frame_word(rdram, ctx, frame_aim + axis_x) = float_bits(aim_x);
    frame_word(rdram, ctx, frame_aim + axis_y) = float_bits(aim_y);
    frame_word(rdram, ctx, frame_aim + axis_z) = float_bits(aim_z);
    const uint32_t operand_slots[6] = {frame_side,      frame_up,         frame_ahead,
                                       frame_most_rise, frame_most_speed, frame_least_speed};
    for (uint32_t i = 0; i < 6; ++i)
        frame_word(rdram, ctx, operand_slots[i]) = float_bits(operands[i]);
    frame_word(rdram, ctx, frame_pass) = 0;
    return true;
}

// One pass at the current heading: the launch point, the velocity that
// reaches the aim point in the flight's steps, limited to the greatest
// horizontal speed. False when that speed is below the least: the player
// then leaps at the least speed along his heading, and the command ends.
bool aim_pass(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = frame_word(rdram, ctx, frame_player);
    const float n = bits_float(frame_word(rdram, ctx, frame_steps));
    const int32_t heading = as_signed(word(rdram, player + player::heading));
    const float sine = angle_sine(rdram, ctx, heading);
    const float cosine = angle_cosine(rdram, ctx, heading);
    const float side = bits_float(frame_word(rdram, ctx, frame_side));
    const float ahead = bits_float(frame_word(rdram, ctx, frame_ahead));
    const float launch_x = (player_float(rdram, player, pos_x) + ahead * sine) + side * cosine;
    const float launch_y = player_float(rdram, player, pos_y) + bits_float(frame_word(rdram, ctx, frame_up));
    const float launch_z = (player_float(rdram, player, pos_z) + ahead * cosine) - side * sine;
    float vx = (bits_float(frame_word(rdram, ctx, frame_aim + axis_x)) - launch_x) / n;
    float vz = (bits_float(frame_word(rdram, ctx, frame_aim + axis_z)) - launch_z) / n;
    set_player_float(rdram, player, vel_y,
                     (bits_float(frame_word(rdram, ctx, frame_aim + axis_y)) - launch_y) / n + fall_rate * n);
    frame_word(rdram, ctx, frame_launch_y) = float_bits(launch_y);

    const float speed = std::sqrt(vx * vx + vz * vz);
    const float most = bits_float(frame_word(rdram, ctx, frame_most_speed));
    if (speed > most) {
        vx = vx / speed * most;
        vz = vz / speed * most;
    }
    const float least = bits_float(frame_word(rdram, ctx, frame_least_speed));
    if (speed < least) {
        set_player_float(rdram, player, vel_x, least * sine);
        set_player_float(rdram, player, vel_z, least * cosine);
        return false;
    }
    set_player_float(rdram, player, vel_x, vx);
    set_player_float(rdram, player, vel_z, vz);
    frame_word(rdram, ctx, frame_point + axis_x) = float_bits((player_float(rdram, player, pos_x) + vx));
    frame_word(rdram, ctx, frame_point + axis_z) = float_bits((player_float(rdram, player, pos_z) + vz));
    return true;
}

// The vertical speed that lands on the target's height at the flight's end,
// never below the ground and at most the greatest rise.
void final_rise(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = frame_word(rdram, ctx, frame_player);
    const uint32_t target = frame_word(rdram, ctx, frame_target);
    const float n = bits_float(frame_word(rdram, ctx, frame_steps));
    float height = (bits_float(frame_word(rdram, ctx, frame_aim + axis_y)) - fall_rate * (n * n)) +
                   player_float(rdram, target, vel_y) * n;
    if (height < 0.0f)
        height = 0.0f;
    float rise = (height - bits_float(frame_word(rdram, ctx, frame_launch_y))) / n + fall_rate * n;
    const float most = bits_float(frame_word(rdram, ctx, frame_most_rise));
    if (rise > most)
        rise = most;
    set_player_float(rdram, player, vel_y, rise);
}

} // namespace

// Operands: target player (-1: the match's player, -2: the player's own
// target; a resulting -1 falls back to a team's player), joint, flight steps
// (-1: until landing), launch offset x, y, z, greatest rise, greatest and
// least horizontal speed.
extern "C" void func_8027FCE8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027FCE8, 0x8027FCE8) {
        if (!prepare_leap(rdram, ctx)) {
            QUARN_BLOCK(halt, halt_for_good);
        }
        for (;;) {
            if (!aim_pass(rdram, ctx)) {
                close_frame(ctx, frame_size);
                return;
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_player), low(ctx->r29) + frame_point);
            QUARN_CALL(heading, func_8028092C);
            frame_word(rdram, ctx, frame_pass) += 1;
            {
                const uint32_t player = frame_word(rdram, ctx, frame_player);
                if (frame_word(rdram, ctx, frame_pass) == last_pass) {
                    word(rdram, player + player::heading) = low(ctx->r2);
                    break;
                }
                set_arguments(ctx, low(ctx->r2), word(rdram, player + player::heading));
                func_802809BC(rdram, ctx);
                word(rdram, player + player::heading) = low(ctx->r2);
            }
        }
        final_rise(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
