// A finished match entered into a player record and into the best marks,
// and the passing rating of the record screens.
#include "../main_code.hpp"

#include <algorithm>

using namespace main_segment;

namespace {

// Team statistics words of the match just played.
namespace statistics {
inline constexpr uint32_t word_08 = 0x08;
inline constexpr uint32_t word_0c = 0x0C;
inline constexpr uint32_t word_2c = 0x2C;
inline constexpr uint32_t word_3c = 0x3C;
inline constexpr uint32_t word_4c = 0x4C;
inline constexpr uint32_t word_50 = 0x50;
inline constexpr uint32_t word_54 = 0x54;
inline constexpr uint32_t word_58 = 0x58;
inline constexpr uint32_t word_68 = 0x68;
} // namespace statistics

// The sums a player record keeps of its team's statistics words: halfword
// or word fields.
struct Sum {
    uint32_t field;
    uint32_t statistic;
    bool halfword;
};
constexpr Sum sums[] = {
    {0x18, statistics::word_2c, true},  {0x1A, statistics::word_68, true},  {0x1C, statistics::word_58, false},
    {0x20, statistics::word_4c, false}, {0x28, statistics::word_50, false}, {0x2C, statistics::word_54, false},
    {0x30, statistics::word_0c, false},
};
constexpr uint32_t opposing_sum = 0x34; // of the opposing team's word +0x3C

// The best marks taken from the team's statistics, entries 0-3.
constexpr uint32_t mark_statistics[] = {statistics::word_68, statistics::word_08, statistics::word_2c,
                                        statistics::word_3c};
constexpr uint32_t points_mark = 4;
constexpr uint32_t margin_mark = 5;

constexpr int32_t highest_plain_group = 6;
constexpr float rating_scale = 16.666668f;

uint32_t total_score(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    set_arguments(ctx, side);
    func_8024D508(rdram, ctx);
    return low(ctx->r2);
}

uint32_t team_record(uint32_t side) { return team_stats + team_statistics_size * side; }

void add_half(uint8_t* rdram, uint32_t address, uint32_t amount) {
    half(rdram, address) = static_cast<uint16_t>(half(rdram, address) + amount);
}

// A beaten team joins the record's set, unless the opposing port took part
// and the team belongs to one of the groups that do not count.
void note_beaten_team(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t side) {
    const uint32_t other = 1 - side;
    const uint32_t opponent = word(rdram, side == 0 ? team_b : team_id);
    if (word(rdram, periods_played_mask + 4 * other) != 0) {
        set_arguments(ctx, opponent);
        func_8024ACE0(rdram, ctx);
        if (as_signed(low(ctx->r2)) > highest_plain_group)
            return;
    }
    uint32_t& beaten = word(rdram, record + player_record::beaten_teams);
    const uint32_t before = beaten;
    beaten |= 1u << (opponent & 31);
    if (beaten == player_record::every_team && before != player_record::every_team)
        word(rdram, all_teams_beaten) = 1;
}

void replace_mark(uint8_t* rdram, dideve_context* ctx, uint32_t entry, uint32_t mark, uint32_t name) {
    const uint32_t at = best_marks + best_mark::size * entry;
    half(rdram, at + best_mark::mark) = static_cast<uint16_t>(mark);
    set_arguments(ctx, at + best_mark::name, name, player_record::key_size);
    func_80027250(rdram, ctx);
}

} // namespace

// a0 player record, a1 team side: the match's scores, result and
// statistics added to the record.
extern "C" void func_8024A920(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t side = low(ctx->r5);
    const uint32_t scored = total_score(rdram, ctx, side);
    const uint32_t allowed = total_score(rdram, ctx, 1 - side);
    add_half(rdram, record + player_record::points_for, scored);
    add_half(rdram, record + player_record::points_against, allowed);
    add_half(rdram, record + player_record::played, 1);
    if (as_signed(allowed) < as_signed(scored)) {
        add_half(rdram, record + player_record::won, 1);
        byte(rdram, record + player_record::streak) += 1;
        note_beaten_team(rdram, ctx, record, side);
    } else {
        byte(rdram, record + player_record::streak) = 0;
    }
    const uint32_t own = team_record(side);
    for (const Sum& sum : sums) {
        const uint32_t amount = word(rdram, own + sum.statistic);
        if (sum.halfword)
            add_half(rdram, record + sum.field, amount);
        else
            word(rdram, record + sum.field) += amount;
    }
    word(rdram, record + opposing_sum) += word(rdram, team_record(1 - side) + statistics::word_3c);
}

// a0 the player's record key, a1 team side: each best mark the match beats
// takes the match's value and the name.
extern "C" void func_8024AB3C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t name = low(ctx->r4);
    const uint32_t side = low(ctx->r5);
    if (byte(rdram, name) == 0)
        return;
    const uint32_t scored = total_score(rdram, ctx, side);
    const uint32_t allowed = total_score(rdram, ctx, 1 - side);
    uint32_t values[points_mark + 1];
    for (uint32_t entry = 0; entry < points_mark; ++entry)
        values[entry] = word(rdram, team_record(side) + mark_statistics[entry]);
    values[points_mark] = scored;
    for (uint32_t entry = 0; entry <= points_mark; ++entry) {
        const int32_t mark = half(rdram, best_marks + best_mark::size * entry + best_mark::mark);
        if (mark < as_signed(values[entry]))
            replace_mark(rdram, ctx, entry, values[entry], name);
    }
    const uint32_t margin = scored - allowed;
    const uint32_t margin_held = half(rdram, best_marks + best_mark::size * margin_mark + best_mark::mark);
    if (as_signed(margin) >= 1 && margin > margin_held)
        replace_mark(rdram, ctx, margin_mark, margin, name);
}

// a0 attempts, a1 completions, a2 yards, a3 touchdowns, sp+0x10
// interceptions; f0 the rating (0 without attempts), v0 the interceptions
// counted.
extern "C" void func_8024AD48(uint8_t* rdram, dideve_context* ctx) {
    const int32_t attempts = as_signed(low(ctx->r4));
    const int32_t completions = std::max(as_signed(low(ctx->r5)), 0);
    const int32_t yards = as_signed(low(ctx->r6));
    const int32_t touchdowns = std::max(as_signed(low(ctx->r7)), 0);
    const int32_t interceptions = std::max(as_signed(incoming_argument(rdram, ctx, fifth_argument)), 0);
    set_result(ctx, static_cast<uint32_t>(interceptions));
    if (attempts <= 0) {
        ctx->f0.fl = 0.0f;
        return;
    }
    const float n = static_cast<float>(attempts);
    const float completion_term = (static_cast<float>(completions) / n * 100.0f - 30.0f) * 0.05f;
    const float touchdown_term = static_cast<float>(touchdowns) / n * 20.0f;
    const float interception_term = (9.5f - static_cast<float>(interceptions) / n * 100.0f) * 0.25f;
    const float yards_term = (static_cast<float>(yards) / n - 3.0f) * 0.25f;
    ctx->f0.fl = (completion_term + touchdown_term + interception_term + yards_term) * rating_scale;
}
