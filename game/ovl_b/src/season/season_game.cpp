// One season game: the player's team plays it as a live match, whose scores
// and statistics are copied into the game's block; any other game is
// simulated period by period, its winner then decided by the two teams' CPU
// skills, and its statistics derived from the two teams' ratings.
#include "season_random.hpp"

#include <resumable/resumable.hpp>

#include <utility>

using namespace ovl_b;

namespace {

constexpr uint32_t live_match_result = 4;
constexpr uint32_t upset_chance = 5;
constexpr int32_t skill_reach = 8;
constexpr uint32_t overtime_points = 3;
constexpr uint32_t last_overtime_slot = 6;
constexpr uint32_t last_period_pass = 4;

// Frame: the calls' argument slots, then the block and the home team, which
// the copy of a live match needs after it.
constexpr uint32_t frame_size = outgoing_area + 8;
constexpr uint32_t frame_block = outgoing_area;
constexpr uint32_t frame_home = outgoing_area + 4;

struct Game {
    uint32_t home;
    uint32_t away;
    uint32_t block;
    int32_t length;
    int32_t home_skill;
    int32_t away_skill;
};

uint32_t clamp_team(uint32_t team) {
    const int32_t highest = static_cast<int32_t>(quarn_adv != 0 || quarn_s32 != 0 ? season_teams : season_teams - 1);
    const int32_t value = as_signed(team);
    return static_cast<uint32_t>(value < 0 ? 0 : value > highest ? highest : value);
}

// The player's team when it plays this game live, which sets up the sides
// of the match; false when the game is simulated.
bool set_up_live_game(uint8_t* rdram, const Game& game) {
    if (word(rdram, main_segment::season_no_user_games) != 0 || quarn_adv_autosim() != 0)
        return false;
    const uint32_t user = byte(rdram, running_season);
    uint32_t toss = 0;
    if (game.home == user) {
        word(rdram, main_segment::team_id) = game.home;
        word(rdram, main_segment::team_b) = game.away;
    } else if (game.away == user) {
        word(rdram, main_segment::team_id) = game.away;
        word(rdram, main_segment::team_b) = game.home;
        toss = 1;
    } else {
        return false;
    }
    word(rdram, main_segment::home_side) = toss;
    word(rdram, main_segment::first_possession) = toss;
    return true;
}

int32_t total(uint8_t* rdram, uint32_t block, uint32_t side) {
    return signed_word(rdram, side_record(block, side) + side_stats::total);
}

void simulate_period(uint8_t* rdram, dideve_context* ctx, uint32_t block, uint32_t slot, int32_t plays, uint32_t side) {
    call_with(rdram, ctx, ovl_b_func_802FDA34, block, slot, static_cast<uint32_t>(plays), side);
}

// The points, period by period; v0's value: the last period pass + 2.
uint32_t simulate_points(uint8_t* rdram, dideve_context* ctx, const Game& game) {
    for (uint32_t pass = 0;; ++pass) {
        const int32_t first = rand_below(rdram, ctx, 3);
        const int32_t second = rand_below(rdram, ctx, 3);
        const int32_t third = rand_below(rdram, ctx, 2);
        const int32_t fourth = rand_below(rdram, ctx, 2);
        const int32_t fifth = rand_below(rdram, ctx, 3);
        const int32_t plays = wrapping_multiply(first + second + third + fourth + fifth, game.length) / 2;
        if (pass < 2) {
            // A length of -1 would make the spread's divisor zero: no spread.
            const int32_t spread_range = wrapping_add(game.length, 1);
            int32_t spread = spread_range == 0 ? 0 : rand_below(rdram, ctx, spread_range);
            if (spread > plays)
                spread = plays;
            if ((call_with(rdram, ctx, rand_dideve) & 1) != 0)
                spread = -spread;
            const int32_t first_half = (plays + spread) / 2;
            simulate_period(rdram, ctx, game.block, 2 * pass, first_half, pass);
            const uint32_t next = low(ctx->r2);
            simulate_period(rdram, ctx, game.block, 2 * pass + 1, plays - first_half, next);
        } else {
            const int32_t opening = rand_below(rdram, ctx, 2);
            simulate_period(rdram, ctx, game.block, pass + 2, plays / 2, static_cast<uint32_t>(opening));
        }
        if (pass >= 1 && total(rdram, game.block, 0) != total(rdram, game.block, 1))
            return pass + 2;
        if (pass == last_period_pass) {
            add_to(rdram, game.block + side_stats::periods + 4 * last_overtime_slot, overtime_points);
            add_to(rdram, game.block + side_stats::total, overtime_points);
            return pass + 2;
        }
    }
}

// The home team wins when rand % 100 is at most the table's entry for the
// skill difference; records that disagree are exchanged whole. v0: whether
// the home team won.
bool decide_winner(uint8_t* rdram, dideve_context* ctx, const Game& game) {
    int32_t difference = game.away_skill - game.home_skill;
    difference = difference < -skill_reach ? -skill_reach : difference > skill_reach ? skill_reach : difference;
    const int32_t chance = signed_word(rdram, win_chance_table + 4 * static_cast<uint32_t>(difference + skill_reach));
    const bool home_wins = rand_below(rdram, ctx, 100) <= chance;
    const int32_t home_total = total(rdram, game.block, 0);
    const int32_t away_total = total(rdram, game.block, 1);
    if ((away_total > home_total && home_wins) || (home_total >= away_total && !home_wins)) {
        for (uint32_t offset = 0; offset < side_stats::size; offset += 4)
            std::swap(word(rdram, game.block + offset), word(rdram, game.block + side_stats::size + offset));
    }
    return home_wins;
}

int32_t stat(uint8_t* rdram, uint32_t record, uint32_t offset) { return signed_word(rdram, record + offset); }
void set_stat(uint8_t* rdram, uint32_t record, uint32_t offset, int32_t value) {
    word(rdram, record + offset) = static_cast<uint32_t>(value);
}

void derive_statistics(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t team, bool loser) {
    const int32_t rating_a = signed_half(rdram, team_record_of(team) + team_record::rating_a);
    const int32_t rating_b = signed_half(rdram, team_record_of(team) + team_record::rating_b);
    const int32_t gathered = stat(rdram, record, side_stats::distance);
    const int32_t variation = rand_mod_below(rdram, ctx, 16);
    int32_t share = 0;
    if (rating_a > rating_b)
        share = 35 + 5 * (rating_a - rating_b) + variation;
    else if (rating_a < rating_b)
        share = 65 - 5 * (rating_b - rating_a) - variation;
    else
        share = 70 - rand_below(rdram, ctx, 41);
    const int32_t first_share = wrapping_multiply(gathered, share) / 100;
    set_stat(rdram, record, side_stats::first_share, first_share);
    set_stat(rdram, record, side_stats::distance, gathered - first_share);

    const int32_t distance_divisor = loser ? rand_below(rdram, ctx, 12) + 4 : rand_below(rdram, ctx, 9) + 3;
    int32_t distance_count = stat(rdram, record, side_stats::distance) / distance_divisor;
    if (distance_count < 3)
        distance_count += rand_mod_below(rdram, ctx, 4) + 1;
    set_stat(rdram, record, side_stats::distance_count, distance_count);

    const int32_t share_divisor = loser ? rand_below(rdram, ctx, 10) + 12 : rand_below(rdram, ctx, 10) + 8;
    int32_t share_count = first_share / share_divisor;
    const int32_t rate_divisor = loser ? rand_below(rdram, ctx, 17) + 50 : rand_below(rdram, ctx, 17) + 33;
    int32_t share_rate = wrapping_multiply(share_count, 100) / rate_divisor;
    if (share_count < 3) {
        const int32_t lift = rand_mod_below(rdram, ctx, 3) + 1;
        share_count += lift;
        share_rate += lift;
    }
    if (share_rate < 5)
        share_rate += rand_mod_below(rdram, ctx, 5) + 1;
    set_stat(rdram, record, side_stats::first_share_count, share_count);
    set_stat(rdram, record, side_stats::first_share_rate, share_rate);
}

uint32_t simulate_game(uint8_t* rdram, dideve_context* ctx, const Game& game) {
    clear_bytes(rdram, game.block, side_stats::block_size);
    const uint32_t last_slot = simulate_points(rdram, ctx, game);
    const bool home_wins = decide_winner(rdram, ctx, game);
    derive_statistics(rdram, ctx, side_record(game.block, 0), game.home, !home_wins);
    derive_statistics(rdram, ctx, side_record(game.block, 1), game.away, home_wins);
    return last_slot;
}

} // namespace

// a0 = home team, a1 = away team, a2 = the game's statistics block, a3 = the
// game length setting, fifth and sixth arguments the home and away CPU
// skills; v0 = 4 after a live match, else the last period simulated.
extern "C" void ovl_b_func_802FD094(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FD094, 0x802FD094) {
        {
            Game game{clamp_team(low(ctx->r4)),
                      clamp_team(low(ctx->r5)),
                      low(ctx->r6),
                      as_signed(low(ctx->r7)),
                      as_signed(incoming_argument(rdram, ctx, fifth_argument)),
                      as_signed(incoming_argument(rdram, ctx, sixth_argument))};
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_block) = game.block;
            frame_word(rdram, ctx, frame_home) = game.home;
            if (rand_mod_below(rdram, ctx, 100) < static_cast<int32_t>(upset_chance))
                std::swap(game.home_skill, game.away_skill);
            if (!set_up_live_game(rdram, game)) {
                set_result(ctx, simulate_game(rdram, ctx, game));
                close_frame(ctx, frame_size);
                return;
            }
        }
        set_arguments(ctx, word(rdram, season_port));
        QUARN_CALL(live_match, func_8026376C);
        // The match reloaded the overlay, whose BSS holds the week's tables.
        call_with(rdram, ctx, ovl_b_func_802FCE70, frame_word(rdram, ctx, frame_block),
                  frame_word(rdram, ctx, frame_home));
        call_with(rdram, ctx, ovl_b_func_802FBA50);
        call_with(rdram, ctx, ovl_b_func_802FBAAC);
        set_result(ctx, live_match_result);
        close_frame(ctx, frame_size);
    }
}
