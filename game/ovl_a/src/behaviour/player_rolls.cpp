// The small choices the route scripts and the passer roll for: where a
// player wanders, whether a cut fools his defender, which way the passer
// drops back and which way a player sidesteps a threat.
#include "behaviour.hpp"

#include <algorithm>
#include <cmath>

using namespace ovl_a;

namespace {

// Wander points lie from 6 to 50 yards past the line, at most 20 yards
// behind the player and short of the far goal line.
constexpr int32_t wander_near = 6;
constexpr int32_t wander_far = 50;
constexpr int32_t wander_back = 20;
constexpr int32_t wander_last_yard = 108;
constexpr int32_t yards_in_field = 100;
// |z| is the root of a draw below this, so its density grows with |z|.
constexpr uint32_t wander_square_span = 33435;
constexpr float wander_side_limit = std::bit_cast<float>(0x432F0CCDu); // 175.05

constexpr float rusher_band = std::bit_cast<float>(0x4079999Au); // 3.9
constexpr uint32_t rusher_reach_yards = 5;

constexpr float escape_step = 5.0f;
constexpr uint32_t escape_turn = 384;

// A draw of -1, 0 or 1.
int32_t random_side(uint8_t* rdram, dideve_context* ctx) { return as_signed(draw(rdram, ctx, 3)) - 1; }

// The counts of role-8 defenders wide on either side and of those of them a
// human steers that stand near the line, the latter with a fresh draw each.
struct Sides {
    int32_t near_left = 0, near_right = 0, all_left = 0, all_right = 0;
};

void count_rusher(uint8_t* rdram, dideve_context* ctx, uint32_t j, int32_t& all, int32_t& near) {
    all += 1;
    if (!human_steered(rdram, j))
        return;
    const int32_t k = as_signed(word(rdram, scrimmage_yard)) + 1 + as_signed(draw(rdram, ctx, rusher_reach_yards));
    if (k > yard_line(rdram, float_of(rdram, j, player::pos_x)))
        near += 1;
}

// 1 toward the side with fewer, -1 toward the one with more, 0 on a tie.
int32_t away_from_more(int32_t left, int32_t right) { return right < left ? 1 : (left < right ? -1 : 0); }

struct Escape {
    uint32_t code;
    bool inside;
};

Escape escape_point(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t heading, uint32_t limits) {
    call_with(rdram, ctx, func_8024D2C0, heading);
    const float sine = ctx->f0.fl;
    call_with(rdram, ctx, func_8024D348, heading);
    const float cosine = ctx->f0.fl;
    const float x = read_float(rdram, record + player::pos_x) + escape_step * sine;
    const float z = read_float(rdram, record + player::pos_z) + escape_step * cosine;
    return {stick_code_toward(rdram, heading), std::fabs(static_cast<double>(x)) <= read_double(rdram, limits) &&
                                                   std::fabs(static_cast<double>(z)) <= read_double(rdram, limits + 8)};
}

} // namespace

// a0 a player record: a new wander point, past the line of scrimmage and
// across the middle of the field from him, into the current AI record.
extern "C" void ovl_a_func_80317C18(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const int32_t line = as_signed(word(rdram, scrimmage_yard));
    const int32_t own = yard_line(rdram, read_float(rdram, record + player::pos_x));
    const int32_t lo = std::max(line + wander_near, own - wander_back);
    const int32_t hi = std::min(line + wander_far, wander_last_yard);
    const int32_t yard = lo + as_signed(draw(rdram, ctx, static_cast<uint32_t>(hi - lo + 1)));
    const int32_t along = word(rdram, offense_team) == 0 ? yard : yards_in_field - yard;
    const float x = static_cast<float>(along) * units_per_yard - half_field;
    float z = std::sqrt(static_cast<float>(as_signed(draw(rdram, ctx, wander_square_span))));
    if (z > wander_side_limit)
        z = wander_side_limit;
    if (read_float(rdram, record + player::pos_z) > 0.0f)
        z = -z;
    write_float(rdram, ai_record(rdram) + ai::point_x, x);
    write_float(rdram, ai_record(rdram) + ai::point_z, z);
}

// a1 the defender paired with the cutting player, a2 the cut's weight, a3
// the ticks he follows the moving point (0: drawn by skill); v0 1 when the
// cut fools a defender covering his man.
extern "C" void ovl_a_func_80316744(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t defender = low(ctx->r5);
    const int32_t weight = as_signed(low(ctx->r6));
    const uint32_t ticks = low(ctx->r7);
    if (defender == no_one || field_of(rdram, defender, player::role) != behaviour_man) {
        set_result(ctx, 0);
        return;
    }
    const uint32_t skill = word(rdram, team_skill + 4 * side_without_ball(rdram));
    const int32_t chance =
        truncate_to_word(read_float(rdram, cut_chance_factors + 4 * skill) * static_cast<float>(weight));
    const int32_t drawn = as_signed(draw(rdram, ctx, 100));
    if (chance < drawn) {
        set_result(ctx, 0);
        return;
    }
    uint32_t follow = ticks;
    if (follow == 0) {
        const uint32_t base = word(rdram, cut_follow_base + 4 * skill);
        follow = base + draw(rdram, ctx, word(rdram, cut_follow_span + 4 * skill));
    }
    word(rdram, ai_record_at(defender) + ai::follow_ticks) = follow;
    set_result(ctx, 1);
}

// v0 the side the passer drops back to: -1, 0 or 1, away from the side
// with more human-steered rushers near the line, then from the side with
// more rushers; at random one time in ten and on a tie.
extern "C" void ovl_a_func_80318444(uint8_t* rdram, dideve_context* ctx) {
    const float sign = word(rdram, offense_team) == 0 ? 1.0f : -1.0f;
    Sides sides;
    if (draw(rdram, ctx, 10) == 0) {
        set_result(ctx, static_cast<uint32_t>(random_side(rdram, ctx)));
        return;
    }
    for (uint32_t j = first_defender(rdram); j < first_defender(rdram) + players_per_team; ++j) {
        if (field_of(rdram, j, player::mode) != role_rusher)
            continue;
        const float v = sign * float_of(rdram, j, player::pos_z);
        if (v < -rusher_band)
            count_rusher(rdram, ctx, j, sides.all_left, sides.near_left);
        else if (v > rusher_band)
            count_rusher(rdram, ctx, j, sides.all_right, sides.near_right);
    }
    int32_t side = away_from_more(sides.near_left, sides.near_right);
    if (side == 0)
        side = away_from_more(sides.all_left, sides.all_right);
    if (side == 0)
        side = random_side(rdram, ctx);
    set_result(ctx, static_cast<uint32_t>(side));
}

// a0 a player record, a1 the player to get away from; v0 the stick code of
// a sidestep three eighths of a turn off the way to him, to a side that
// stays on the field. Without a player (a1 outside 0-13) the stick in force
// stays.
extern "C" void ovl_a_func_80318780(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t threat = low(ctx->r5);
    if (threat >= 2 * players_per_team) {
        set_result(ctx, ai_word(rdram, ai::stick));
        return;
    }
    const uint32_t toward = bearing_between(rdram, index_of(rdram, record), threat);
    const Escape a = escape_point(rdram, ctx, record, toward + escape_turn, escape_limits_a);
    const Escape b = escape_point(rdram, ctx, record, toward - escape_turn, escape_limits_b);
    if (a.inside != b.inside) {
        set_result(ctx, a.inside ? a.code : b.code);
        return;
    }
    set_result(ctx, draw(rdram, ctx, 2) == 0 ? b.code : a.code);
}
