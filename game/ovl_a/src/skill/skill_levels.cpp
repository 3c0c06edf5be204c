// The teams' skill levels for the coming play, 0 to 11: the rows every
// chance table of the match reads. They follow the score, more so later in
// the match; against a human the computer starts from its own base level
// and the difficulty, a human repeating his play call loses level, and the
// match's codes raise a team's level.
#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/skill_names.hpp>

#include <algorithm>
#include <array>

using namespace ovl_a;

namespace {

constexpr uint32_t history_length = 5;
// Bytes in one row of the limits table: three words, read in one_human as the threshold, the floor
// and the cap.
constexpr uint32_t limits_row = 12;

constexpr int32_t even_level = 5;
constexpr int32_t top_level = 10;
constexpr int32_t beyond_top = 11;
constexpr int32_t lowest_computer = 3;
constexpr int32_t boost = 2;
constexpr int32_t boost_cap = 3;

// The two-player layout gives each team one bit, the four-player layout a pair, so team 1 is 0x2
// in the first and 0xC in the second. One set bit of the pair is enough.
bool has_bits(uint8_t* rdram, uint32_t code, uint32_t team) {
    const uint32_t ports = word(rdram, four_player_mode) == 0 ? 1u << team : 3u << (2 * team);
    return (word(rdram, code) & ports) != 0;
}

int32_t score(uint8_t* rdram, dideve_context* ctx, uint32_t team) {
    return as_signed(call_with(rdram, ctx, func_8024D508, team));
}

void set_levels(uint8_t* rdram, int32_t team_0, int32_t team_1) {
    team_word(rdram, team_skill, 0) = static_cast<uint32_t>(team_0);
    team_word(rdram, team_skill, 1) = static_cast<uint32_t>(team_1);
}

int32_t base_level(uint8_t* rdram, uint32_t team) {
    return signed_word(rdram, team_rating + team_match_record_size * team);
}

std::array<int32_t, 2> boosts(uint8_t* rdram) {
    std::array<int32_t, 2> b{0, 0};
    for (uint32_t team = 0; team < 2; ++team) {
        const bool on_offence = word(rdram, offense_team) == team;
        if (has_bits(rdram, on_offence ? offense_boost_code : defense_boost_code, team))
            b[team] += boost;
        if (has_bits(rdram, boost_code, team))
            b[team] += boost;
        // Both codes together would give 4, so the sum is held at 3.
        b[team] = std::min(b[team], boost_cap);
    }
    return b;
}

// How often the human's play for the coming play was among his last five
// calls on offence; the call then joins them.
int32_t repetitions(uint8_t* rdram, uint32_t human) {
    // On defence the history is neither read nor changed, so calls made before a change of
    // possession still count afterwards.
    if (word(rdram, offense_team) != human)
        return 0;
    const uint32_t call = word(rdram, side_play + 4 * human);
    int32_t count = 0;
    for (uint32_t i = 0; i < history_length; ++i)
        count += word(rdram, human_play_history + 4 * i) == call ? 1 : 0;
    // Shifted from the oldest entry down, so that each word is copied before it is overwritten.
    for (uint32_t i = history_length - 1; i > 0; --i)
        word(rdram, human_play_history + 4 * i) = word(rdram, human_play_history + 4 * (i - 1));
    word(rdram, human_play_history) = call;
    return count;
}

// Gives 3 to 11. The lower bound also keeps the row index in one_human from going negative. An
// assist counter of 2 or 3 adds one level, 4 or more adds two.
int32_t computer_level(uint8_t* rdram, dideve_context* ctx, uint32_t computer) {
    const uint32_t slot = call_with(rdram, ctx, func_8025A26C);
    int32_t level = base_level(rdram, computer) + as_signed(call_with(rdram, ctx, func_8025F098, slot, 0));
    const int32_t assists = signed_word(rdram, assist_counter);
    level += (assists > 1 ? 1 : 0) + (assists > 3 ? 1 : 0);
    if (level < lowest_computer)
        return lowest_computer;
    return level > top_level ? beyond_top : level;
}

void one_human(uint8_t* rdram, dideve_context* ctx, uint32_t human, int32_t margin, bool human_behind_now,
               const std::array<int32_t, 2>& b) {
    const uint32_t computer = other_team(human);
    const int32_t r = repetitions(rdram, human);
    const int32_t e = computer_level(rdram, ctx, computer);
    const uint32_t row = level_limits + limits_row * static_cast<uint32_t>(e - lowest_computer);
    const int32_t threshold = signed_word(rdram, row);
    const int32_t floor = signed_word(rdram, row + 4);
    const int32_t cap = signed_word(rdram, row + 8);
    const bool halved = word(rdram, season_preview_word) != 0;
    word(rdram, weak_assist) = e < 4 && !halved ? 1 : 0;
    // The smaller divisor makes the same margin move both levels about twice as far.
    const int32_t v = halved ? 2 : 4;
    int32_t h_level = 0;
    int32_t c_level = 0;
    // A tie takes this branch whatever human_behind_now says, because the caller reports a tied
    // team 1 as behind. With margin 14, v 4 and e 7 the human gets 5 - 3 = 2 and the computer 4 +
    // 7 = 11.
    if (margin == 0 || !human_behind_now) {
        h_level = margin / v > even_level ? 0 : even_level - margin / v;
        c_level = (margin + 2) / v + e;
        if (c_level > top_level)
            c_level = beyond_top;
        // Level 11 is held back to 10 until the margin reaches the row's threshold.
        if (margin < threshold)
            c_level = std::min(c_level, top_level);
    } else {
        word(rdram, human_behind) = 1;
        if (word(rdram, weak_assist) == 1) {
            h_level = top_level;
            c_level = 0;
        } else {
            c_level = std::max(floor, e - margin / v);
            h_level = std::min((margin + 2) / v + even_level, cap);
        }
    }
    // Repeats cost the human half their number rounded down and give the computer half rounded up:
    // 3 repeats are -1 and +2. This comes after the threshold test, so repeats can still lift the
    // computer from 10 to 11.
    h_level = std::max(h_level - r / 2, 0);
    if (h_level >= 12)
        h_level = beyond_top;
    c_level += (r + 1) / 2;
    if (c_level < 0)
        c_level = 0;
    if (c_level > top_level)
        c_level = beyond_top;
    // Placed after the score and the repeats so that it overrides both: the human gets at least 5,
    // the computer 11.
    if (word(rdram, strong_cpu_code) != 0) {
        if (h_level < 6)
            h_level = even_level;
        c_level = beyond_top;
        word(rdram, weak_assist) = 0;
    }
    // Only the human's boost is added here, and his level ends at 10 at most, which leaves 11 to
    // the computer.
    h_level = std::min(h_level + b[human], top_level);
    team_word(rdram, team_skill, human) = static_cast<uint32_t>(h_level);
    team_word(rdram, team_skill, computer) = static_cast<uint32_t>(c_level);
}

} // namespace

// Sets both teams' levels by who plays: two humans by the margin, two computers by their base
// levels alone, and a mixed match through one_human. The human_behind word is cleared first on
// every path, and only one_human sets it again.
extern "C" void ovl_a_func_80324660(uint8_t* rdram, dideve_context* ctx) {
    const int32_t s0 = score(rdram, ctx, 0);
    const int32_t s1 = score(rdram, ctx, 1);
    const int32_t d = s0 > s1 ? s0 - s1 : s1 - s0;
    const int32_t q = std::min(signed_word(rdram, period_index), 3);
    // Each period up to the third adds half the difference again: 7 points count as 7 at index 0,
    // 10 at index 1 and 17 from index 3 on.
    const int32_t margin = d + (q * d) / 2;
    word(rdram, human_behind) = 0;
    const std::array<int32_t, 2> b = boosts(rdram);
    const bool human_0 = has_bits(rdram, human_slots, 0);
    const bool human_1 = has_bits(rdram, human_slots, 1);
    if (human_0 && human_1) {
        if (margin < 2 || word(rdram, even_levels_code) != 0) {
            set_levels(rdram, even_level + b[0], even_level + b[1]);
            return;
        }
        const uint32_t leader = s1 <= s0 ? 0 : 1;
        std::array<int32_t, 2> levels{};
        // At margin 17 the leader gets 5 - 4 = 1 and the other team 4 + 5 = 9. The boosts are
        // added before the clamp, so a leader below 0 uses up part of his boost getting back to
        // it.
        levels[leader] = even_level - margin / 4;
        levels[other_team(leader)] = (margin + 2) / 4 + even_level;
        set_levels(rdram, std::clamp(levels[0] + b[0], 0, top_level), std::clamp(levels[1] + b[1], 0, top_level));
        return;
    }
    if (!human_0 && !human_1) {
        set_levels(rdram, base_level(rdram, 0), base_level(rdram, 1));
        return;
    }
    const uint32_t human = human_0 ? 0 : 1;
    const bool behind = human == 0 ? s0 < s1 : s1 <= s0;
    one_human(rdram, ctx, human, margin, behind, b);
}
