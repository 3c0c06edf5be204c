// The human's control to the team-mate nearest the ball (a0 the player
// record): to the holder, or to where a ball in the air comes down. v0 1
// when the control moved, 0 when it did not or may not.
#include "switching.hpp"

using namespace ovl_a;
using namespace ovl_a::switching;

namespace {

constexpr uint32_t snap_pending = 0x8000;
constexpr uint32_t passer_mode = 5;
constexpr uint32_t start_burst = 0x2000;

// Not for a computer's player, the holder, before the snap, the receiver a
// pass flies to, or while the passer is still behind the line.
bool may_switch(uint8_t* rdram, uint32_t record) {
    if (field(rdram, record, player::controller) == cpu_controller || is_holder(rdram, record))
        return false;
    if ((word(rdram, play_flags) & snap_pending) != 0)
        return false;
    const uint32_t mode = word(rdram, ball_mode);
    if ((mode == ball_pass || mode == ball_deflected) && !ball_held(rdram) &&
        index_of(rdram, record) == word(rdram, ball_target))
        return false;
    return !(word(rdram, play_state) == phase_live && ball_held(rdram) &&
             field(rdram, holder_record(rdram), player::mode) == passer_mode);
}

uint32_t nearest(uint8_t* rdram, uint32_t record) {
    float x = read_float(rdram, ball + ball_field::land_x);
    float z = read_float(rdram, ball + ball_field::land_z);
    if (ball_held(rdram)) {
        x = real(rdram, holder_record(rdram), player::pos_x);
        z = real(rdram, holder_record(rdram), player::pos_z);
    }
    uint32_t best = index_of(rdram, record);
    float best_distance = far_away;
    const uint32_t first = first_of_team(team_of(rdram, record));
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        const uint32_t candidate = player_at(j);
        if (has(rdram, candidate, player::anim_flags, busy))
            continue;
        if (field(rdram, candidate, player::controller) != cpu_controller && candidate != record)
            continue;
        const float distance = planar_distance(rdram, candidate, x, z);
        if (distance < best_distance) {
            best = j;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace

extern "C" void ovl_a_func_802FB41C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if (!may_switch(rdram, record)) {
        set_result(ctx, 0);
        return;
    }
    const uint32_t best = nearest(rdram, record);
    if (best == index_of(rdram, record)) {
        set_result(ctx, 0);
        return;
    }
    hand_control(rdram, ctx, field(rdram, record, player::controller), best);
    field(rdram, player_at(best), player::draw_flags) &= ~start_burst;
    set_result(ctx, 1);
}
