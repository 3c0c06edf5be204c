/*
 * Builds the steps of a scripted match and checks what its plays leave behind. The builder methods
 * append steps in the order they are called and share one Book: a step that ends a play stores an
 * expectation there, and the next settling step compares it with the state kept at the previous
 * settling, then keeps the new state. An expectation is therefore looked at only if a menus,
 * kickoff or play_until step follows it. The free functions after the builder methods make up
 * expectations and return an empty string when satisfied, else the difference in words.
 */
#include "match_script.hpp"

#include "console_view.hpp"

#include <ovl_a/names.hpp>
#include <ovl_a/pre_play_names.hpp>

#include <algorithm>
#include <cstdio>

namespace match_test {

namespace {

using ovl_a::select_entry;
constexpr int32_t phase_set_up = 1, phase_live = 2, phase_over = 3;
constexpr int32_t kind_kickoff = 1;
constexpr long play_reads = 6000;
constexpr long menu_reads = 3000;

} // namespace

bool menus_open(uint8_t* rdram) { return runs(rdram, select_entry); }

// A play's result is written once the ball is dead and the play's
// bookkeeping has run: the expectation of a play is checked when the next
// play is set up (its menus open, or a kickoff lines up), against the state
// at the play's start.
struct MatchScript::Book {
    // The state at the last settling, all zeros until the first one.
    MatchState before{};
    // Empty when no play waits to be checked, as at the first settling.
    Expect pending;
};

// The closure holds its own reference to the book, so it reads the book when the step completes,
// not when the script is built.
std::function<std::string(uint8_t*)> MatchScript::settle() const {
    return [book = book_](uint8_t* rdram) {
        const MatchState now = match_state(rdram);
        std::fprintf(stderr, "[headless]   %s\n", to_string(now).c_str());
        std::string differs;
        if (book->pending)
            differs = book->pending(book->before, now);
        if (!differs.empty())
            differs += " (before: " + to_string(book->before) + ")";
        // Cleared so that a later settling with no play in between does not check the same
        // expectation against a newer state.
        book->pending = {};
        book->before = now;
        return differs;
    };
}

// Checks nothing itself: it stores the expectation and returns an empty string, so the step that
// carries it passes. A second expectation stored before a settling replaces the first, which then
// goes unchecked.
std::function<std::string(uint8_t*)> MatchScript::expect(Expect expect) const {
    return [book = book_, expect](uint8_t*) {
        book->pending = expect;
        return std::string();
    };
}

// The book is shared because the steps handed out by steps() may outlive the script. Each script
// makes its own book, so an expectation left pending in one is not settled by another.
MatchScript::MatchScript() : book_(std::make_shared<Book>()) {}

MatchScript& MatchScript::menus(const std::string& name) {
    steps_.push_back({name, menus_open, {}, menu_reads, settle()});
    return *this;
}

MatchScript& MatchScript::call(const std::string& name, int downs, int rights, int defence_downs, int defence_rights) {
    steps_.push_back({name, [](uint8_t* rdram) { return match_state(rdram).phase == phase_live; },
                      call_plays(downs, rights, defence_downs, defence_rights), menu_reads});
    return *this;
}

// After a touchdown a menus step has to come first, or the touchdown's expectation is replaced by
// this one. This step waits for the same state as the first step of kickoff, which then settles
// the kick.
MatchScript& MatchScript::extra_point(const std::string& name, Expect expect) {
    steps_.push_back({name,
                      [](uint8_t* rdram) {
                          const MatchState state = match_state(rdram);
                          return state.kind == kind_kickoff && state.phase == phase_set_up;
                      },
                      call_plays(0, 0), menu_reads, this->expect(std::move(expect))});
    return *this;
}

MatchScript& MatchScript::field_goal(const std::string& name, Expect expect) {
    // The kicking cells stand in the third row's first cell on both menus.
    // The snap's timer is the kick's play clock: a snap it brought about
    // leaves a late kick.
    steps_.push_back({name + ": the field goal is called, the block answers it and the ball is snapped",
                      [](uint8_t* rdram) { return match_state(rdram).phase == phase_live; },
                      snap_in_time(call_plays(2, 0, 2, 0)), menu_reads,
                      [](uint8_t* rdram) {
                          return signed_at(rdram, ovl_a::kickoff_wait_ticks) > 0
                                     ? std::string()
                                     : std::string("the ball was snapped when the play clock ran out");
                      }});
    steps_.push_back({name + ": the kick is over",
                      [](uint8_t* rdram) { return match_state(rdram).phase == phase_over; },
                      {},
                      play_reads,
                      this->expect(std::move(expect))});
    return *this;
}

// The first step settles whatever came before, such as an extra point, so the return is measured
// from the kickoff's set-up.
MatchScript& MatchScript::kickoff(const std::string& name, Hold hold, Expect expect) {
    steps_.push_back({name + ": the kickoff is set up",
                      [](uint8_t* rdram) {
                          const MatchState state = match_state(rdram);
                          return state.kind == kind_kickoff && state.phase == phase_set_up;
                      },
                      {},
                      menu_reads,
                      settle()});
    steps_.push_back({name + ": the ball is in the air",
                      [](uint8_t* rdram) { return match_state(rdram).phase == phase_live; },
                      {},
                      menu_reads});
    steps_.push_back({name + ": the return is over",
                      [](uint8_t* rdram) { return match_state(rdram).phase == phase_over; }, std::move(hold),
                      play_reads, this->expect(std::move(expect))});
    return *this;
}

MatchScript& MatchScript::play(const std::string& name, Hold hold, Expect expect) {
    steps_.push_back({name, [](uint8_t* rdram) { return match_state(rdram).phase == phase_over; }, std::move(hold),
                      play_reads, this->expect(std::move(expect))});
    return *this;
}

// Periods count from 0, so a `period` of 0 waits until the match reports 1 or more.
MatchScript& MatchScript::until_period_ends(const std::string& name, int32_t period) {
    return play_until(
        name, [period](uint8_t* rdram) { return match_state(rdram).period > period; },
        [] { return run_out_of_bounds(3.0f); });
}

// One step covers many plays, so its hold has to tell from the match state what to press: the play
// call on the menus, the run while the ball is live, nothing otherwise. It settles once at the
// end, so an expectation pending from before is compared with the state after all these plays.
MatchScript& MatchScript::play_until(const std::string& name, std::function<bool(uint8_t*)> reached,
                                     std::function<Hold()> run) {
    struct Pilot {
        // The read at which the present menus were first seen, or -1 while they are not open.
        long menus_at = -1;
        Hold run;
    };
    // A std::function may be copied, so the pilot's memory lives behind a shared pointer that the
    // copies have in common.
    auto pilot = std::make_shared<Pilot>();
    Hold hold = [pilot, run](uint8_t* rdram, long reads) {
        const MatchState state = match_state(rdram);
        if (state.phase == phase_over && menus_open(rdram)) {
            if (pilot->menus_at < 0)
                pilot->menus_at = reads;
            // The call is given reads counted from the menus' opening: menus first seen at read
            // 5000 get 0 there and 12 at read 5012. With the step's own count the cursor's presses
            // would start somewhere in the middle.
            return call_plays(0, 0)(rdram, reads - pilot->menus_at);
        }
        pilot->menus_at = -1;
        if (state.phase == phase_live) {
            // Made once per live play and kept until it is over, since a run may remember things
            // such as where the carrier started.
            if (!pilot->run)
                pilot->run = run();
            return pilot->run(rdram, reads);
        }
        pilot->run = {};
        return Pads{};
    };
    steps_.push_back({name, std::move(reached), hold, 40 * play_reads, settle()});
    return *this;
}

std::string expect_all(std::initializer_list<std::string> differences) {
    std::string all;
    for (const std::string& difference : differences)
        if (!difference.empty())
            all += (all.empty() ? "" : "; ") + difference;
    return all;
}

// Works on the line alone: from 20 to 27 is a gain of 7, which passes for 7 and fails for 8. The
// possession is compared first because a gain means nothing across a change of sides.
std::string same_side_gains(const MatchState& before, const MatchState& after, int32_t yards_at_least) {
    if (after.possession != before.possession)
        return "the ball changed sides";
    if (after.line - before.line < yards_at_least)
        return "gained " + std::to_string(after.line - before.line) + " yards, not " + std::to_string(yards_at_least);
    return {};
}

std::string first_down_for(const MatchState& after, int32_t side) {
    if (after.possession != side || after.down != 1)
        return "not first down for side " + std::to_string(side);
    return {};
}

std::string score_is(const MatchState& after, int32_t side_0, int32_t side_1) {
    if (after.score[0] != side_0 || after.score[1] != side_1)
        return "the score is " + std::to_string(after.score[0]) + "-" + std::to_string(after.score[1]) + ", not " +
               std::to_string(side_0) + "-" + std::to_string(side_1);
    return {};
}

std::string side_has_ball(const MatchState& after, int32_t side) {
    if (after.possession != side)
        return "side " + std::to_string(after.possession) + " has the ball, not side " + std::to_string(side);
    return {};
}

// The clock counts down, so it must show less than before. Across a change of period the two
// readings cannot be compared and the check passes.
std::string clock_ran(const MatchState& before, const MatchState& after) {
    if (after.period == before.period && clock_seconds(after) >= clock_seconds(before))
        return "the clock did not run";
    return {};
}

std::string new_series_for(const MatchState& after, int32_t side) {
    if (after.possession != side || after.down != 1)
        return "not a new series for side " + std::to_string(side);
    // From the 40 the line to gain is 70; from the 85 it would be 115 and is held at the goal,
    // 100.
    const int32_t to_gain = std::min(after.line + 30, 100);
    if (after.to_gain != to_gain)
        return "the line to gain is " + std::to_string(after.to_gain) + ", not " + std::to_string(to_gain);
    return {};
}

// The scorer is taken to be the side that had the ball before the play, so a touchdown by the
// other side fails here.
std::string touchdown_for(const MatchState& before, const MatchState& after) {
    return expect_all({points_added(before, after, before.possession, 6), side_has_ball(after, before.possession),
                       after.down == -1 && after.line == 90 && after.to_gain == 100 && after.kind == 4
                           ? std::string()
                           : "not the try at the 90",
                       counted(before.touchdowns, after.touchdowns, before.possession, "touchdowns")});
}

// `side` indexes the score and must be 0 or 1. From 7-3, three points for side 1 must give exactly
// 7-6, so points for the other side fail too.
std::string points_added(const MatchState& before, const MatchState& after, int32_t side, int32_t points) {
    int32_t expected[2] = {before.score[0], before.score[1]};
    expected[side] += points;
    return score_is(after, expected[0], expected[1]);
}

// A play that ends on or behind its starting line fails even when the down advances properly.
std::string next_down(const MatchState& before, const MatchState& after) {
    if (after.possession != before.possession || after.down != before.down + 1)
        return "not the next down of side " + std::to_string(before.possession);
    if (after.to_gain != before.to_gain)
        return "the line to gain moved";
    if (after.line <= before.line)
        return "no gain";
    return {};
}

// The other side's count must stay as it was, though the message tells only of `side`.
std::string counted(const int32_t (&before)[2], const int32_t (&after)[2], int32_t side, const std::string& what) {
    if (after[side] != before[side] + 1 || after[1 - side] != before[1 - side])
        return "side " + std::to_string(side) + "'s " + what + " went from " + std::to_string(before[side]) + " to " +
               std::to_string(after[side]);
    return {};
}

} // namespace match_test
