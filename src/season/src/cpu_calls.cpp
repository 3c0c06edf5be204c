// "Smarter Play Calling": hooks in the game's CPU offence play calling and
// its extra-point decision. With the option off every hook leaves the
// game's decision alone.
#include "cpu_rules_state.hpp"

#include <ovl_a/match_hooks.hpp>
#include <ovl_a/play_call_hooks.hpp>

#include <divederirid/context.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn::cpu_rules {
namespace {

using dideve::memory::word;

enum Call : uint32_t { punt = 0, field_goal = 1, normal = 2, long_call = 3 };
// Indexed by the values of Call, so the order must match.
constexpr const char* call_names[] = {"punt", "field goal", "normal", "long"};
// Leads of 12, 5 and 1 and deficits of 2, 5, 9, 10, 12 and 16, by deficit + 12.
constexpr uint32_t two_point_chart = 0x11624881;

struct Match {
    uint8_t* rdram;

    uint32_t quarter_index() const { return word(rdram, period_index); }
    int seconds_left() const {
        const uint32_t clock_word = word(rdram, game_clock);
        // A clock word of 0x00020D00 is 2 minutes and 13 seconds, which gives 133.
        return static_cast<int>((clock_word >> 16 & 0xFF) * 60 + (clock_word >> 8 & 0xFF));
    }
    int line() const { return static_cast<int32_t>(word(rdram, scrimmage_yard)); }
    // The first-down line is capped at the goal line: at 95 with the line at 105 there are 5 yards
    // to go, not 10.
    int to_go() const { return std::min(static_cast<int32_t>(word(rdram, first_down_yard)), 100) - line(); }
    int score(uint32_t team) const {
        int sum = 0;
        for (uint32_t period = 0; period < 7; ++period)
            sum += static_cast<int32_t>(word(rdram, points[team & 1] + period * 4));
        return sum;
    }
    // The other side's score less this side's.
    int deficit(uint32_t team) const { return score(team ^ 1) - score(team); }
    // Quarters count from 0, so this covers the second quarter, the fourth and overtime, but not
    // the first or the third.
    bool end_of_half() const { return quarter_index() == 1 || quarter_index() >= 3; }
    // A kick of 117 - line yards: 55 or less.
    bool in_range() const { return line() >= 62; }
};

// The four offence hooks act for a CPU offence on a play that is no
// extra-point try, with the option on.
bool offence_gate(uint8_t* rdram, uint32_t team) {
    if (!option_on("smart_calls") || word(rdram, play_kind) == extra_point_try || word(rdram, offense_team) != team)
        return false;
    const bool pairs = word(rdram, four_player_mode) != 0;
    // With two controller bits per team, team 0 has bits 0 and 1 and team 1 has bits 2 and 3;
    // otherwise each has one bit. Any human on the offence closes the gate.
    const uint32_t mask = team == 0 ? (pairs ? 3u : 1u) : (pairs ? 12u : 2u);
    return (word(rdram, human_slots) & mask) == 0;
}

uint32_t coach_call(const Match& match, uint32_t team, uint32_t call) {
    const int seconds = match.seconds_left();
    if (match.end_of_half() && seconds <= 13 && match.in_range() &&
        (match.quarter_index() == 1 || match.deficit(team) <= 3))
        return field_goal;
    // From here on only a field goal of 56 yards or more is replaced.
    if (call != field_goal || match.line() > 61)
        return call;
    if (match.end_of_half() && seconds < 8)
        return long_call;
    // On fourth down 5 yards or less is worth a try and 6 or more is a punt; earlier downs run a
    // normal play.
    if (word(match.rdram, down) == 4)
        return match.to_go() < 6 ? normal : punt;
    return normal;
}

const char* call_name(uint32_t call) { return call <= long_call ? call_names[call] : "?"; }

} // namespace
} // namespace quarn::cpu_rules

extern "C" {

void quarn_cpu_offense_call(uint8_t* rdram, dideve_context* ctx) {
    using namespace quarn::cpu_rules;
    // At this hook r18 holds the team and r17 the game's call; only r17 is written, and only when
    // the choice differs.
    const uint32_t team = static_cast<uint32_t>(ctx->r18);
    if (!offence_gate(rdram, team))
        return;
    const Match match{rdram};
    const uint32_t call = static_cast<uint32_t>(ctx->r17);
    const uint32_t chosen = coach_call(match, team, call);
    if (chosen == call)
        return;
    ctx->r17 = chosen;
    const int seconds = match.seconds_left();
    std::fprintf(stderr, "[cpu] Q%u %d:%02d, down %u, %d to go at %d, %+d: %s instead of %s\n",
                 match.quarter_index() + 1, seconds / 60, seconds % 60, word(rdram, down), match.to_go(), match.line(),
                 -match.deficit(team), call_name(chosen), call_name(call));
}

// Can only cancel a fake the game has chosen, by clearing r2. One survives with 5 yards or less to
// go, in the first three quarters, and when the random bits divide by 5, about one time in five.
void quarn_cpu_fourth_down_fake(uint8_t* rdram, dideve_context* ctx) {
    using namespace quarn::cpu_rules;
    if (!offence_gate(rdram, static_cast<uint32_t>(ctx->r18)) || static_cast<uint32_t>(ctx->r2) == 0)
        return;
    const Match match{rdram};
    // The game's random state is read, never advanced.
    const bool may_fake = match.to_go() <= 5 && match.quarter_index() <= 2 && (word(rdram, rand_state) >> 20) % 5 == 0;
    if (!may_fake)
        ctx->r2 = 0;
}

void quarn_cpu_fg_fake(uint8_t* rdram, dideve_context* ctx) {
    using namespace quarn::cpu_rules;
    if (!offence_gate(rdram, static_cast<uint32_t>(ctx->r18)))
        return;
    const Match match{rdram};
    if (match.to_go() > 5 || (match.end_of_half() && match.seconds_left() <= 13))
        ctx->r2 = 0;
}

// The sense of r2 is reversed here: 0 lets the fake go ahead and 1 stops it. A nonzero second
// always stops it.
void quarn_cpu_punt_fake(uint8_t* rdram, dideve_context* ctx, int second) {
    using namespace quarn::cpu_rules;
    if (!offence_gate(rdram, static_cast<uint32_t>(ctx->r18)) || static_cast<uint32_t>(ctx->r2) != 0)
        return;
    const Match match{rdram};
    if (second != 0 || !(match.to_go() <= 5 && match.quarter_index() < 3))
        ctx->r2 = 1;
}

// A return of 0 leaves the decision to the game; 1 means r2 holds the answer. The offence gate
// isn't used, so the chart applies whoever controls the team.
int32_t quarn_cpu_go_for_two(uint8_t* rdram, dideve_context* ctx) {
    using namespace quarn::cpu_rules;
    if (!option_on("smart_calls"))
        return 0;
    const Match match{rdram};
    const uint32_t team = static_cast<uint32_t>(ctx->r4) & 1;
    const int deficit = match.deficit(team);
    // The range check keeps the shift within 0 to 28. A side 2 behind tests bit 14, which is set,
    // and goes for two; a tied one tests bit 12, which is clear, and kicks.
    const bool on_chart = deficit >= -12 && deficit <= 16 && (two_point_chart >> (deficit + 12) & 1) != 0;
    const bool go = match.quarter_index() >= 3 && on_chart;
    ctx->r2 = go ? 1 : 0;
    std::fprintf(stderr, "[cpu] conversion, Q%u, %+d: %s\n", match.quarter_index() + 1, -deficit,
                 go ? "go for two" : "kick");
    return 1;
}
}
