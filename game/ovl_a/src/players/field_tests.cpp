// The field's leaf tests on a record that starts with a position (a player
// or the ball): the yard line, in bounds, the end zones, the line to gain,
// the scoring zone and the distance of two records. The bounds are doubles
// of the overlay's data.
#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/player_names.hpp>

#include <cmath>

using namespace ovl_a;

namespace {

constexpr float scoring_from = 397.8f;
constexpr float scoring_to = 468.0f;
constexpr int32_t early_ticks = 18;
constexpr uint32_t any_time = 0x2;
constexpr uint32_t even_deferred = 0x1;
constexpr uint32_t deferred_check = 0x2000;
constexpr int32_t near_goal_yards = 5;

float x_of(uint8_t* rdram, uint32_t record) { return read_float(rdram, record + player::pos_x); }
float y_of(uint8_t* rdram, uint32_t record) { return read_float(rdram, record + player::pos_y); }
float z_of(uint8_t* rdram, uint32_t record) { return read_float(rdram, record + player::pos_z); }

// |coordinate| widened to double against a bound of the overlay's data.
bool within(uint8_t* rdram, float value, uint32_t bound) {
    // The bound counts as inside and holds on both sides of zero: with a bound of 10, both 10 and
    // -10 pass.
    return std::fabs(static_cast<double>(value)) <= read_double(rdram, bound);
}

// Whether x is on the player's own half.
bool own_half(uint8_t* rdram, uint32_t record, float x) {
    // Team 0 owns negative x and any other team positive x; at exactly 0 the answer is false for
    // both.
    return word(rdram, record + player::team) == 0 ? x < 0.0f : x > 0.0f;
}

} // namespace

extern "C" {

void ovl_a_func_802FA884(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    set_result(ctx, within(rdram, z_of(rdram, record), in_bounds_z) && within(rdram, x_of(rdram, record), in_bounds_x)
                        ? 1
                        : 0);
}

void ovl_a_func_802FAB28(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const int32_t to_gain = signed_word(rdram, first_down_yard);
    const bool reached = within(rdram, z_of(rdram, record), to_gain_z) &&
                         within(rdram, x_of(rdram, record), to_gain_x) && to_gain < 100 &&
                         (word(rdram, play_flags) & flag_possession_changed) == 0 &&
                         yard_line(rdram, x_of(rdram, record)) >= to_gain;
    set_result(ctx, reached ? 1 : 0);
}

void ovl_a_func_802FAA90(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const float x = x_of(rdram, record);
    // Mirrors x for the other offense, so one range serves both directions: x = -400 gives 400 and
    // lies in the range when offense_team is 1, but fails when it is 0.
    const float ahead = word(rdram, offense_team) == 0 ? x : -x;
    set_result(ctx,
               ahead >= scoring_from && ahead <= scoring_to && within(rdram, z_of(rdram, record), scoring_z) ? 1 : 0);
}

// a0 option bits: bit 1 answers before the snap's first 18 ticks are over,
// bit 0 while the scrimmage check is deferred.
void ovl_a_func_802FA9BC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t options = low(ctx->r4);
    const int32_t holder = signed_word(rdram, ball_carrier);
    // The test for -1 has to come before the holder is used as a player index at the end.
    if (word(rdram, play_state) != phase_live || holder == -1) {
        set_result(ctx, 0);
        return;
    }
    // With a snap at tick 100, tick 117 still answers 0 and tick 118 goes on to the next test.
    if ((options & any_time) == 0 && signed_word(rdram, frame_counter) - signed_word(rdram, snap_tick) < early_ticks) {
        set_result(ctx, 0);
        return;
    }
    if ((options & even_deferred) == 0 && (word(rdram, play_flags) & deferred_check) != 0) {
        set_result(ctx, 0);
        return;
    }
    // Either the ball or its holder in the zone is enough; the holder is tested only when the ball
    // is not there.
    if (call_with(rdram, ctx, ovl_a_func_802FAA90, ball) == 1) {
        set_result(ctx, 1);
        return;
    }
    set_result(ctx, call_with(rdram, ctx, ovl_a_func_802FAA90, player_at(static_cast<uint32_t>(holder))) != 0 ? 1 : 0);
}

void ovl_a_func_802FA8E4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const float x = x_of(rdram, record);
    // The zone is the strip between two x bounds: end_zone_x still belongs to it, while a record
    // exactly on end_zone_goal is not yet in.
    if (!within(rdram, z_of(rdram, record), end_zone_z) || !within(rdram, x, end_zone_x) ||
        within(rdram, x, end_zone_goal)) {
        set_result(ctx, 0);
        return;
    }
    // The sign comes from the team stored in the record itself, so the record needs a meaningful
    // player::team besides its position. A team 0 record gets -1 at negative x and 1 at positive
    // x.
    set_result(ctx, own_half(rdram, record, x) ? 0xFFFFFFFF : 1);
}

void ovl_a_func_802FACF4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const float x = x_of(rdram, record);
    // Gives 0 inside both side bounds. Outside them, |x| up to side_end_x gives -1, and beyond it
    // the result is 1 on the record's own half or 2 on the other.
    if (within(rdram, z_of(rdram, record), side_z) && within(rdram, x, side_x))
        set_result(ctx, 0);
    else if (within(rdram, x, side_end_x))
        set_result(ctx, 0xFFFFFFFF);
    else
        set_result(ctx, own_half(rdram, record, x) ? 1 : 2);
}

void ovl_a_func_802FAC50(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, yard_line(rdram, x_of(rdram, low(ctx->r4))) < near_goal_yards ? 1 : 0);
}

void ovl_a_func_802F6734(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t from = low(ctx->r4);
    const uint32_t to = low(ctx->r5);
    const float dx = x_of(rdram, to) - x_of(rdram, from);
    const float dy = y_of(rdram, to) - y_of(rdram, from);
    const float dz = z_of(rdram, to) - z_of(rdram, from);
    // The distance is returned in f0 rather than v0 and includes the height difference: offsets of
    // 3, 4 and 0 give 5, and a record against itself gives 0.
    ctx->f0.fl = std::sqrt(dx * dx + dy * dy + dz * dz);
}
}
