// The computer's choice of its side's play by a weighted draw: each play of
// its team's list scores by how it fared against the plays the opposing human
// tends to call, weighted by how often he called them, and by how his custom
// plays fared against it.
#include "matchup_tables.hpp"

#include <algorithm>
#include <array>

using namespace ovl_a;

namespace {

// The scores sit in the function's console frame.
constexpr uint32_t frame_size = 0x98;
constexpr uint32_t frame_scores = 0x28; // s32 [27]
constexpr uint32_t score_bytes = 4 * offense_list_size;

constexpr int32_t level_weight = 2000;
constexpr int32_t score_weight = 1000;
constexpr int32_t base_points = 74;
constexpr int32_t short_of_the_line = 20;

bool listed(uint8_t* rdram, uint32_t list, uint32_t count, uint32_t value) {
    for (uint32_t at = 0; at < count; ++at)
        if (byte(rdram, list + at) == value)
            return true;
    return false;
}

struct Choice {
    uint32_t m;       // 0 offence, 1 defence
    uint32_t own;     // stock indexes of the own side
    uint32_t other;   // stock indexes of the opponent
    uint32_t list;    // the own team's list
    uint32_t uses;    // the opponent's use counters
    uint32_t records; // the own side's play records
};

Choice choice_for(uint8_t* rdram, uint32_t m) {
    const uint32_t offence = word(rdram, offense_team);
    if (m == 0)
        return {0,
                offense_list_size,
                defense_list_size,
                offense_lists + offense_list_size * team_word(rdram, team_id, offence),
                defense_play_uses,
                match_formation_table};
    return {1,
            defense_list_size,
            offense_list_size,
            defense_lists + defense_list_stride * team_word(rdram, team_id, other_team(offence)),
            offense_play_uses,
            match_play_table};
}

void add_clamped(int32_t& to, int32_t x) { to = std::max(to + x, 0); }

uint32_t stat(uint8_t* rdram, uint32_t record, uint32_t field) { return half(rdram, record + field); }

// The human the computer plays against, by the layout of his side's slots.
int32_t opponent_slot(uint8_t* rdram, dideve_context* ctx, const Choice& c) {
    const uint32_t side = c.m == 0 ? 1 : 0;
    return side_slot(rdram, side, lead_of(rdram, ctx, side), no_slot);
}

int32_t choose(uint8_t* rdram, dideve_context* ctx, uint32_t table, uint32_t count, uint32_t m) {
    const Choice c = choice_for(rdram, m);
    int32_t total = 0;
    const uint32_t offence = word(rdram, offense_team);

    const int32_t b = opponent_slot(rdram, ctx, c);
    const uint32_t q = b != no_slot ? static_cast<uint32_t>(b) : (m == 0 ? (offence != 0 ? 0 : 2) : 2 * offence);
    const uint32_t opponent = word(rdram, slot_profile + 4 * q);
    const uint32_t opponent_list = opponent + (m == 0 ? profile::defense_list : profile::offense_list);
    const uint32_t opponent_list_size = m == 0 ? defense_list_stride : offense_list_size;
    const bool own_plays = b != no_slot && word(rdram, slot_own_plays + 4 * static_cast<uint32_t>(b)) != 0;
    const uint32_t record = own_plays ? word(rdram, slot_play_stats + 4 * static_cast<uint32_t>(b)) : 0;
    // The counters the weighting divides by start at 1.
    if (own_plays)
        for (uint32_t field : m == 0 ? std::array{play_stats::own_defense_picks, play_stats::defense_picks}
                                     : std::array{play_stats::own_offense_picks, play_stats::offense_picks})
            if (half(rdram, record + field) == 0)
                half(rdram, record + field) = 1;

    // The opponent's picks of all plays and of his custom plays, on the side
    // the computer plays against.
    const int32_t all =
        own_plays
            ? static_cast<int32_t>(stat(rdram, record, m == 0 ? play_stats::defense_picks : play_stats::offense_picks))
            : 1;
    const int32_t custom =
        own_plays ? static_cast<int32_t>(
                        stat(rdram, record, m == 0 ? play_stats::own_defense_picks : play_stats::own_offense_picks))
                  : 1;

    int32_t weight = 0;
    for (uint32_t k = 0; k < c.other; ++k)
        weight += signed_half(rdram, c.uses + 2 * k);
    if (weight == 0)
        weight = 1;

    // How the opponent's stock plays fared against each own play.
    for (uint32_t i = 0; i < c.own; ++i) {
        for (uint32_t k = 0; k < c.other; ++k) {
            if (!listed(rdram, opponent_list, opponent_list_size, k))
                continue;
            const uint32_t o = m == 0 ? i : k;
            const uint32_t d = m == 0 ? k : i;
            const int32_t v = static_cast<int32_t>(read_level(rdram, stock_level(o, d)));
            const int32_t s = score_at(rdram, stock_score(o, d));
            int32_t x = m == 0 ? level_weight * (3 - v) - score_weight * s : level_weight * v + score_weight * s;
            x = wrapping_divide(wrapping_multiply(x, signed_half(rdram, c.uses + 2 * k)), weight);
            if (own_plays)
                x = wrapping_divide(wrapping_multiply(all - custom, x), all);
            add_clamped((reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * i))), x);
        }
        total += (reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * i)));
    }

    // How the opponent's custom plays fared against each own play; the whole
    // score of a play is counted into the total once more.
    if (own_plays) {
        const uint32_t slot = static_cast<uint32_t>(b);
        for (uint32_t i = 0; i < c.own; ++i) {
            for (uint32_t e = 0; e < own_cells; ++e) {
                int32_t x = 0;
                if (m == 0) {
                    const int32_t v = static_cast<int32_t>(read_level(rdram, own_defense_level(rdram, slot, e, i)));
                    const int32_t s = score_at(rdram, own_defense_score(slot, e, i));
                    x = wrapping_divide(wrapping_multiply(level_weight * v + score_weight * s, custom), all);
                    x = wrapping_divide(
                        wrapping_multiply(
                            x, static_cast<int32_t>(stat(rdram, record, play_stats::own_defense_cell_picks + 2 * e))),
                        custom);
                } else {
                    const int32_t v = static_cast<int32_t>(read_level(rdram, own_offense_level(rdram, slot, e, i)));
                    const int32_t s = score_at(rdram, own_offense_score(slot, e, i));
                    x = wrapping_divide(wrapping_multiply(level_weight * v - score_weight * s, custom), all);
                    x = wrapping_divide(
                        wrapping_multiply(
                            x, static_cast<int32_t>(stat(rdram, record, play_stats::own_offense_cell_picks + 2 * e))),
                        custom);
                }
                add_clamped((reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * i))), x);
            }
            total += (reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * i)));
        }
    }

    auto entry = [&](uint32_t j) { return static_cast<int32_t>(static_cast<int8_t>(byte(rdram, c.list + j))); };

    // Every play of the table passed in that the list holds starts with the
    // same few points, at its first place in the list.
    for (uint32_t n = 0; n < count; ++n) {
        for (uint32_t j = 0; j < c.own; ++j) {
            if (entry(j) == static_cast<int32_t>(n)) {
                (reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * j))) += base_points;
                total += base_points;
                break;
            }
        }
    }

    auto drop = [&](uint32_t j) {
        total -= (reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * j)));
        (reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * j))) = 0;
    };
    for (uint32_t j = 0; j < c.own; ++j) {
        if (m == 1) {
            const uint32_t play = word(rdram, match_play_table + 4 * static_cast<uint32_t>(entry(j)));
            const int32_t to_go = signed_word(rdram, first_down_yard) - signed_word(rdram, scrimmage_yard);
            if (play == never_drawn_defense || (to_go < short_of_the_line && play == long_yardage_defense))
                drop(j);
        }
        // Only the plays on the menu of the computer side's own slot count.
        const uint32_t own_side = m == 0 ? 0 : 1;
        const uint32_t lead = lead_of(rdram, ctx, own_side);
        const int32_t none = m == 0 ? static_cast<int32_t>(2 * offence) : (offence != 0 ? 0 : 2);
        const uint32_t q2 = static_cast<uint32_t>(side_slot(rdram, own_side, lead, none));
        const uint32_t own_profile = word(rdram, slot_profile + 4 * q2);
        const uint32_t own_list = own_profile + (m == 0 ? profile::offense_list : profile::defense_list);
        if (!listed(rdram, own_list, m == 0 ? offense_list_size : defense_list_stride, j))
            drop(j);
    }

    if (total > 0) {
        int32_t t = static_cast<int32_t>(draw(rdram, ctx, static_cast<uint32_t>(total)));
        for (uint32_t j = 0; j < c.own; ++j) {
            t -= (reinterpret_cast<int32_t&>(frame_word(rdram, ctx, frame_scores + 4 * j)));
            if (t < 0)
                return static_cast<int32_t>(word(rdram, c.records + 4 * static_cast<uint32_t>(entry(j))));
        }
    }
    // No score at all, or a draw past the last scored play: any play of the
    // table passed in, alike.
    return static_cast<int32_t>(word(rdram, table + 4 * draw(rdram, ctx, count)));
}

} // namespace

// a0 a table of a1 play records, a2 0 for the offence or 1 for the defence;
// v0 the chosen play record.
extern "C" void ovl_a_func_80330E98(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t table = low(ctx->r4);
    const uint32_t count = low(ctx->r5);
    const uint32_t m = low(ctx->r6) != 0 ? 1 : 0;
    open_frame(ctx, frame_size);
    call_with(rdram, ctx, func_800268B0, low(ctx->r29) + frame_scores, 0, score_bytes);
    const int32_t chosen = choose(rdram, ctx, table, count, m);
    close_frame(ctx, frame_size);
    set_result(ctx, static_cast<uint32_t>(chosen));
}
