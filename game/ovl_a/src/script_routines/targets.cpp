// Action-script routines that choose whom a player looks at: the nearest
// player in front of him, weighted by how far he would have to turn, and
// the upper body's look toward the nearest opponent.
#include "script_routines.hpp"

#include <cmath>

using namespace ovl_a;

namespace {

constexpr uint32_t opponents_preferred = 1;
constexpr float no_choice_yet = 10000.0f;
constexpr float in_range = 93.6f;
constexpr float holder_weight = 0.0f;
constexpr float target_weight = 1.0f;
constexpr float outside_front = -1.0f;
// A quarter turn either side of the facing is the player's front.
constexpr uint32_t front_half_width = 0x100;

constexpr float nearest_start = 1000.0f;
constexpr uint32_t anim_not_watched = 0x80;
constexpr int32_t yards_behind = 3;
constexpr uint32_t straight_ahead_chance = 35;
constexpr uint32_t percent = 100;
constexpr uint32_t nearly_ahead = 64;
constexpr uint32_t nearly_ahead_other_side = 960;
constexpr uint32_t look_left = 192;
constexpr uint32_t look_right = 832;
constexpr uint32_t look_turned = 13;

// Player j's distance seen from the player at `record`: as it is straight
// ahead, up to three times as far at a right angle, -1.0 behind.
float weighted_distance(uint8_t* rdram, uint32_t record, uint32_t j) {
    const uint32_t i = index_of(rdram, record);
    const uint32_t gap = folded_difference(field(rdram, record, player::facing_target), bearing(rdram, i, j));
    if (gap > front_half_width)
        return outside_front;
    const float weight = 1.0f + 2.0f * static_cast<float>(gap) / 256.0f;
    return read_float(rdram, matrix_cell(player_distance, i, j)) * weight;
}

// The nearest player in front (the ball holder, then the ball's target
// preferred in mode 1, which looks at opponents only): his index or -1.
uint32_t nearest_in_front(uint8_t* rdram, uint32_t record, uint32_t mode) {
    float best = no_choice_yet;
    uint32_t choice = no_player;
    const uint32_t count = word(rdram, player_count);
    for (uint32_t k = 0; k < count; ++k) {
        if (k == index_of(rdram, record))
            continue;
        if (mode == opponents_preferred && team_of(rdram, player_at(k)) == team_of(rdram, record))
            continue;
        const float w = weighted_distance(rdram, record, k);
        if (!(w >= 0.0f && w <= in_range))
            continue;
        if (mode == opponents_preferred) {
            if (k == word(rdram, ball_carrier)) {
                choice = k;
                best = holder_weight;
            }
            if (k == word(rdram, ball_target)) {
                choice = k;
                best = target_weight;
            }
        }
        if (w < best) {
            choice = k;
            best = w;
        }
    }
    field(rdram, record, player::target_index) = choice;
    return choice;
}

bool mutually_engaged(uint8_t* rdram, uint32_t record, uint32_t other) {
    return has(rdram, record, player::draw_flags, draw_engaged) && field(rdram, record, player::linked) == other &&
           field(rdram, other, player::linked) == record;
}

float ground_distance(uint8_t* rdram, uint32_t a, uint32_t b) {
    const float dx = real(rdram, b, player::pos_x) - real(rdram, a, player::pos_x);
    const float dz = real(rdram, b, player::pos_z) - real(rdram, a, player::pos_z);
    return std::sqrt(dx * dx + dz * dz);
}

// The nearest opponent the upper body may look at, or -1.
uint32_t nearest_opponent(uint8_t* rdram, uint32_t record) {
    float best = nearest_start;
    uint32_t choice = no_player;
    const uint32_t count = word(rdram, player_count);
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t other = player_at(k);
        if (team_of(rdram, other) == team_of(rdram, record) || mutually_engaged(rdram, record, other) ||
            has(rdram, other, player::anim_flags, anim_not_watched))
            continue;
        const float distance = ground_distance(rdram, record, other);
        if (distance < best) {
            best = distance;
            choice = k;
        }
    }
    return choice;
}

void look(uint8_t* rdram, uint32_t record, uint32_t heading) {
    field(rdram, record, player::facing_upper) = heading;
    field(rdram, record, player::facing2_target) = heading;
}

} // namespace

extern "C" {

// a1 mode: the nearest player in front becomes the target; v0 1 when there
// is none.
void ovl_a_func_802F898C(uint8_t* rdram, dideve_context* ctx) {
    answer(ctx, nearest_in_front(rdram, script_player(ctx), low(ctx->r5)) == no_player);
}

// The nearest opponent in front becomes the target and the player turns to
// him; v0 1 when there is none.
void ovl_a_func_802F8AF0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const uint32_t choice = nearest_in_front(rdram, record, opponents_preferred);
    if (choice != no_player)
        aim_at(rdram, record, choice);
    answer(ctx, choice == no_player);
}

// a0 P, a1 Q: f0 Q's weighted distance seen from P.
void ovl_a_func_802F9240(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = weighted_distance(rdram, script_player(ctx), index_of(rdram, low(ctx->r5)));
}

// a1 reset, a2 allow: the upper body looks toward the nearest opponent, or
// straight ahead again on a reset; v0 1 when the opponent is nearly
// straight ahead of a player running downfield and the draw allows the
// script to go on.
void ovl_a_func_802F8D3C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = script_player(ctx);
    const bool allow = low(ctx->r6) != 0;
    if (low(ctx->r5) != 0) {
        look(rdram, record, field(rdram, record, player::facing));
        return answer(ctx, false);
    }
    // With no opponent to look at the upper body stays as it is, as it does
    // for one far behind.
    const uint32_t u = nearest_opponent(rdram, record);
    if (u == no_player)
        return answer(ctx, false);
    const uint32_t opponent = player_at(u);
    if (yard_line(rdram, real(rdram, opponent, player::pos_x)) <
        yard_line(rdram, real(rdram, record, player::pos_x)) - yards_behind)
        return answer(ctx, false);
    uint32_t side =
        full_turn - wrapped_angle(field(rdram, record, player::facing) - bearing(rdram, index_of(rdram, record), u));
    if (allow) {
        const uint32_t roll = draw(rdram, ctx, percent);
        if (roll < straight_ahead_chance && forward(rdram, real(rdram, record, player::vel_x)) > 0.0f &&
            (side <= nearly_ahead || side >= nearly_ahead_other_side))
            return answer(ctx, true);
    }
    if (side >= look_left && side <= half_turn)
        side = look_left;
    else if (side > half_turn && side <= look_right)
        side = look_right;
    look(rdram, record, side + look_turned + field(rdram, record, player::facing_upper));
    answer(ctx, false);
}
}
