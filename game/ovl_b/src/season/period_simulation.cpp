// The points of one simulated period: a number of scoring plays, each a
// touchdown, a field goal or a safety, with the ball changing sides between
// plays, and the play counters and distances the statistics are later
// derived from.
#include "season_random.hpp"

using namespace ovl_b;

namespace {

enum class Score { touchdown, field_goal, safety };

struct Play {
    Score score;
    bool change;
};

// What rand % 100 chooses.
Play choose_play(int32_t draw) {
    if (draw < 40)
        return {Score::touchdown, false};
    if (draw < 64)
        return {Score::field_goal, false};
    if (draw < 87)
        return {Score::touchdown, true};
    if (draw < 97)
        return {Score::field_goal, true};
    if (draw < 99)
        return {Score::safety, false};
    return {Score::safety, true};
}

constexpr int32_t touchdown_reach = 95;
constexpr int32_t field_goal_reach = 65;
constexpr int32_t change_recorded = 70;
constexpr int32_t gained_share = 65;
constexpr int32_t two_point_success = 40;

void score_points(uint8_t* rdram, uint32_t block, uint32_t slot, uint32_t side, int32_t points) {
    const uint32_t record = side_record(block, side);
    add_to(rdram, record + side_stats::periods + 4 * slot, points);
    add_to(rdram, record + side_stats::total, points);
}

} // namespace

// a0 = block, a1 = period slot, a2 = scoring plays, a3 = nonzero when the
// away side has the ball first; v0 = the side with the ball afterwards.
extern "C" void ovl_b_func_802FDA34(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t block = low(ctx->r4);
    const uint32_t slot = low(ctx->r5);
    const int32_t plays = as_signed(low(ctx->r6));
    uint32_t side = low(ctx->r7) != 0 ? 1 : 0;
    for (int32_t play = 0; play < plays; ++play) {
        const int32_t first_draw = rand_below(rdram, ctx, 20);
        const int32_t second_draw = rand_below(rdram, ctx, 20);
        const int32_t gain = 35 - first_draw - second_draw;
        add_to(rdram, side_record(block, side) + side_stats::gains, gain);
        const Play chosen = choose_play(rand_below(rdram, ctx, 100));
        if (chosen.change)
            side ^= 1;
        const uint32_t other = side ^ 1;
        const int32_t chance = chosen.change ? change_recorded : 0;
        if (rand_below(rdram, ctx, 100) < chance) {
            if (rand_below(rdram, ctx, 100) < gained_share) {
                add_to(rdram, side_record(block, side) + side_stats::ball_gained, 1);
            } else {
                add_to(rdram, side_record(block, other) + side_stats::ball_lost, 1);
                add_to(rdram, side_record(block, other) + side_stats::ball_lost_again, 1);
            }
        } else {
            add_to(rdram, side_record(block, side) + side_stats::plays, 1);
        }
        if (rand_below(rdram, ctx, 3) == 0)
            add_to(rdram, side_record(block, other) + side_stats::plays, 1);
        const int32_t distance = chosen.score == Score::touchdown    ? touchdown_reach - gain
                                 : chosen.score == Score::field_goal ? field_goal_reach - gain
                                                                     : 0;
        add_to(rdram, side_record(block, side) + side_stats::distance, distance);
        switch (chosen.score) {
        case Score::field_goal:
            score_points(rdram, block, slot, side, 3);
            break;
        case Score::safety:
            score_points(rdram, block, slot, other, 2);
            break;
        case Score::touchdown: {
            score_points(rdram, block, slot, side, 6);
            const int32_t behind = signed_word(rdram, side_record(block, other) + side_stats::total) -
                                   signed_word(rdram, side_record(block, side) + side_stats::total);
            if (call_with(rdram, ctx, ovl_b_func_802FDE2C, static_cast<uint32_t>(behind)) == 0)
                score_points(rdram, block, slot, side, 1);
            else if (rand_below(rdram, ctx, 100) < two_point_success)
                score_points(rdram, block, slot, side, 2);
            break;
        }
        }
        side = other;
    }
    set_result(ctx, side);
}

// a0 = the opponent's total minus the scoring side's; v0 = 1 to try for two
// points, 0 to kick. Close games follow the table in the overlay's data.
extern "C" void ovl_b_func_802FDE2C(uint8_t* rdram, dideve_context* ctx) {
    constexpr int32_t table_middle = 8;
    const int32_t difference = as_signed(low(ctx->r4));
    if (difference < -table_middle) {
        set_result(ctx, 0);
        return;
    }
    if (difference > table_middle) {
        set_result(ctx, 1);
        return;
    }
    const int32_t threshold =
        signed_word(rdram, conversion_table + 4 * static_cast<uint32_t>(table_middle - difference));
    set_result(ctx, rand_below(rdram, ctx, 10) < threshold ? 1 : 0);
}
