/*
 * Stands in for routines of the match and for the product's hooks by defining functions under the
 * names the match calls. The fakes share one MatchFakes record: most append a name or raise a
 * counter there, and a few also write the console words or registers that the caller goes on to
 * read. A test calls reset_fakes first, sets the fields that steer the answers, runs the match
 * code and then reads the record or asks count.
 */
#include "match_fakes.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/match_hooks.hpp>
#include <ovl_a/names.hpp>

#include <algorithm>
#include <string>
#include <new>

namespace match_test {

MatchFakes& fakes() {
    static MatchFakes instance;
    return instance;
}

void reset_fakes() {
    // The record is destroyed and built again in the same storage, so a reference from fakes()
    // stays usable while every field returns to its default. Pointers into the old vectors do not
    // survive this.
    MatchFakes& instance = fakes();
    instance.~MatchFakes();
    new (&instance) MatchFakes();
}

size_t count(const std::string& call) {
    // Only whole strings match, so a uniform hook entry is counted only when asked for with its
    // four numbers.
    return static_cast<size_t>(std::count(fakes().calls.begin(), fakes().calls.end(), call));
}

} // namespace match_test

using dideve::memory::word;
using match_test::fakes;

namespace {

void note(const char* name) { fakes().calls.emplace_back(name); }
void answer(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

int32_t score_of(uint8_t* rdram, uint32_t team) {
    int32_t total = 0;
    // Points are words laid out by team, then period: team 1's period 2 lies at score_team_stride
    // + 8 from period_points.
    for (uint32_t period = 0; period < ovl_a::score_periods; ++period)
        total += static_cast<int32_t>(word(rdram, ovl_a::period_points + ovl_a::score_team_stride * team + 4 * period));
    return total;
}

} // namespace

extern "C" {
// Process entries: each notes its start and ends.
void ovl_a_func_802F8460(uint8_t*, dideve_context*) { note("streak effect process"); }
void ovl_a_func_80303644(uint8_t*, dideve_context*) { note("scoring process"); }
void ovl_a_func_803057A4(uint8_t*, dideve_context*) { note("snap watch process"); }
void ovl_a_func_8030ABD0(uint8_t*, dideve_context*) { note("line process"); }

// Routines (the main segment's tests fake the flow's: the play choice, the
// entry, the demo, the round trip and the screens' clean-ups).
// The period break: a break, and the next period.
void ovl_a_func_80302F80(uint8_t* rdram, dideve_context*) {
    note("period break");
    word(rdram, ovl_a::game_phase) = ovl_a::mode_break;
    // The index moves on here, so code that runs after the break already sees the next period.
    word(rdram, ovl_a::period_index) += 1;
}
void ovl_a_func_80303120(uint8_t* rdram, dideve_context*) {
    note("play resumes");
    word(rdram, ovl_a::game_phase) = ovl_a::mode_playing;
    word(rdram, ovl_a::possession_changed_on_downs) = 0;
}
void ovl_a_func_803033A4(uint8_t*, dideve_context*) { note("match recorded"); }
void ovl_a_func_8030360C(uint8_t* rdram, dideve_context* ctx) {
    // Answers 1 when the totals differ and 0 on a tie: 14 to 7 gives 1, 7 to 7 gives 0.
    answer(ctx, score_of(rdram, 0) != score_of(rdram, 1) ? 1 : 0);
}
void ovl_a_func_803234E0(uint8_t*, dideve_context*) { note("stadium"); }
void ovl_a_func_8032395C(uint8_t*, dideve_context*) { note("stadium first"); }
void ovl_a_func_80323A44(uint8_t*, dideve_context*) { note("field drawing"); }

// Product hooks.
void quarn_checkpoint_restore(uint8_t*) { fakes().checkpoint_restores += 1; }
void quarn_checkpoint_save(uint8_t*) { fakes().checkpoint_saves += 1; }
void quarn_checkpoint_clear() { fakes().checkpoint_clears += 1; }
void quarn_rules_play_ended(uint8_t*) { fakes().hooks.emplace_back("rules"); }
void quarn_play_ended(uint8_t*) { fakes().hooks.emplace_back("play log"); }
// The kickoff's uniform hook: "uniform hook <team 0> <flag 0> <team 1> <flag 1>".
void quarn_uniform_kickoff(dideve_context* ctx) {
    // The casts keep the low 32 bits, so a register holding -1 is written as 4294967295.
    fakes().calls.push_back("uniform hook " + std::to_string(static_cast<uint32_t>(ctx->r4)) + " " +
                            std::to_string(static_cast<uint32_t>(ctx->r5)) + " " +
                            std::to_string(static_cast<uint32_t>(ctx->r6)) + " " +
                            std::to_string(static_cast<uint32_t>(ctx->r7)));
}
int32_t quarn_cpu_go_for_two(uint8_t*, dideve_context* ctx) {
    // A negative setting leaves r2 untouched and returns 0; otherwise r2 carries the choice, 0
    // included, and the 1 tells the caller to use it.
    if (fakes().smart_conversion < 0)
        return 0;
    ctx->r2 = fakes().smart_conversion;
    return 1;
}
void quarn_checkpoint_clock(uint8_t* rdram, dideve_context* ctx) {
    // Noted before any restore, so the list holds the count the caller came with and not the one
    // put back.
    fakes().clock_counts.push_back(static_cast<uint32_t>(ctx->r16));
    if (!fakes().restored_clock)
        return;
    // The running count in s0 and the clock word change together, so both copies agree. The reset
    // below makes the next call leave them alone.
    ctx->r16 = dideve::sign_extend(*fakes().restored_clock);
    word(rdram, ovl_a::game_clock) = *fakes().restored_clock;
    fakes().restored_clock.reset();
}
int quarn_play_clock_seconds(uint8_t*, int seconds) {
    fakes().play_clock_defaults.push_back(seconds);
    // Zero counts as a setting; only a negative value hands back the caller's own seconds.
    return fakes().play_clock_seconds < 0 ? seconds : fakes().play_clock_seconds;
}
int quarn_pat_missed() {
    fakes().pat_miss_questions += 1;
    return fakes().pat_missed;
}
void quarn_tournament_recorded(uint8_t*) {
    fakes().tournaments_recorded += 1;
    fakes().calls.emplace_back("tournament recorded");
}
int32_t quarn_rules_end_tied_game(uint8_t*, int32_t period) {
    fakes().tie_questions.push_back(period);
    return fakes().end_tied_game;
}
}
