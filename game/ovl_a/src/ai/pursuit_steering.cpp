// Two ways the computer steers a player toward others: a pursuit that aims
// where the runner meets its target, and an escort that keeps a player a set
// distance from a reference player on the way to another one.
#include "steering.hpp"

#include <resumable/resumable.hpp>

#include <cmath>

using namespace ovl_a;

namespace {

constexpr int32_t never = 1000;
constexpr uint32_t no_player = 0xFFFFFFFF;
// A kickoff's escorts keep further out, where the return has more room.
constexpr float escort_distance = std::bit_cast<float>(0x425A6666u);         // 54.6
constexpr float kickoff_escort_distance = std::bit_cast<float>(0x42AB9999u); // 85.8
// An escort standing at its point starts only once the point is this far
// away; one on the move stops once it is this near.
constexpr float standing_slack = 9.0f;
constexpr float moving_slack = 3.0f;

// The frames: the argument slots and a ground point (x, y, z), and for the
// escort the own index.
constexpr uint32_t frame_point = outgoing_area;
constexpr uint32_t frame_own = frame_point + 0x0C;
constexpr uint32_t frame_size = frame_point + 0x10;

uint32_t point_address(dideve_context* ctx) { return low(ctx->r29) + frame_point; }

void steer(uint8_t* rdram, uint32_t stick_code) {
    const uint32_t record = word(rdram, current_ai_record);
    word(rdram, record + ai::wanted_stick) = stick_code;
    word(rdram, record + ai::wanted_buttons) = 0;
}

float coordinate(uint8_t* rdram, uint32_t index, uint32_t field) { return read_float(rdram, player_at(index) + field); }

// Where the runner meets the target: the target's place after the meeting
// time, or its present place when the runner never catches it.
void aim_at_meeting(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t runner = low(ctx->r4);
    const uint32_t target = low(ctx->r5);
    int32_t ticks = as_signed(call_with(rdram, ctx, ovl_a_func_803164E0, runner, target, low(ctx->r6)));
    if (ticks >= never)
        ticks = 0;
    const float time = static_cast<float>(ticks);
    open_frame(ctx, frame_size);
    write_float(rdram, point_address(ctx) + player::pos_x,
                coordinate(rdram, target, player::pos_x) + coordinate(rdram, target, player::vel_x) * time);
    write_float(rdram, point_address(ctx) + player::pos_z,
                coordinate(rdram, target, player::pos_z) + coordinate(rdram, target, player::vel_z) * time);
    set_arguments(ctx, player_at(runner), point_address(ctx));
}

float escort_distance_now(uint8_t* rdram) {
    return word(rdram, play_kind) == kind_kickoff ? kickoff_escort_distance : escort_distance;
}

// Whether the player the escort heads for is still within the escort
// distance of the reference player: then the escort simply pursues him.
bool pursues_instead(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t toward = low(ctx->r5);
    const float apart = read_float(rdram, player_distance + 4 * (2 * players_per_team * toward + low(ctx->r6)));
    if (!(escort_distance_now(rdram) > apart))
        return false;
    set_arguments(ctx, low(ctx->r4), toward, low(ctx->r7));
    return true;
}

// The escort point: the escort distance from the reference player toward
// the other one.
void place_escort_point(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t own = low(ctx->r4);
    const uint32_t toward = low(ctx->r5);
    const uint32_t reference = low(ctx->r6);
    const float apart = read_float(rdram, player_distance + 4 * (2 * players_per_team * toward + reference));
    const float share = escort_distance_now(rdram) / apart;
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_own) = own;
    for (uint32_t field : {player::pos_x, player::pos_z}) {
        const float from = coordinate(rdram, reference, field);
        write_float(rdram, point_address(ctx) + field, from + share * (coordinate(rdram, toward, field) - from));
    }
    set_arguments(ctx, player_at(own), point_address(ctx));
}

// Steers toward the escort point, and keeps the player still near it.
void steer_to_escort_point(uint8_t* rdram, dideve_context* ctx, uint32_t heading) {
    steer(rdram, stick_code_toward(rdram, heading));
    const uint32_t own = player_at(frame_word(rdram, ctx, frame_own));
    call_with(rdram, ctx, ovl_a_func_80316718, own, point_address(ctx));
    const float left = ctx->f0.fl;
    const bool standing = word(rdram, own + player::stick_zone) == stick_centre;
    if (left < moving_slack || (left < standing_slack && standing))
        word(rdram, word(rdram, current_ai_record) + ai::wanted_stick) = stick_centre;
    close_frame(ctx, frame_size);
}

} // namespace

// a0 runner index, a1 target index, a2 runner speed (f32): the runner's
// wanted stick points where it meets the target.
extern "C" void ovl_a_func_80316344(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80316344, 0x80316344) {
        aim_at_meeting(rdram, ctx);
        QUARN_CALL(heading, func_8028092C);
        steer(rdram, stick_code_toward(rdram, low(ctx->r2)));
        close_frame(ctx, frame_size);
    }
}

// a0 own index, a1 the player to move toward, a2 the reference player, a3
// the speed (f32) of a pursuit; any index -1 leaves the stick as it is.
extern "C" void ovl_a_func_8031607C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8031607C, 0x8031607C) {
        if (low(ctx->r4) == no_player || low(ctx->r5) == no_player || low(ctx->r6) == no_player)
            return;
        if (pursues_instead(rdram, ctx)) {
            QUARN_CALL(pursue, ovl_a_func_80316344);
            return;
        }
        place_escort_point(rdram, ctx);
        QUARN_CALL(heading, func_8028092C);
        steer_to_escort_point(rdram, ctx, low(ctx->r2));
    }
}
