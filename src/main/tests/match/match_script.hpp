// The steps of a scripted match, built play by play: the play menus, the
// call and the snap, the play and what it must leave (score, clock,
// period, down and distance, possession), kickoffs, and plays that go on
// until a period ends. What a play must leave is checked against the state
// at its start once the next play is set up.
#pragma once

#include "match_plays.hpp"
#include "scenario.hpp"

#include <memory>
#include <string>
#include <vector>

namespace match_test {

// What a play must leave, from the state before it: empty when it did.
using Expect = std::function<std::string(const MatchState& before, const MatchState& after)>;

class MatchScript {
public:
    MatchScript();

    // The play menus open before a snap.
    MatchScript& menus(const std::string& name);
    // The offence picks the cell `downs` rows down and `rights` right, the
    // defence its first (or the one its own steps say), and the ball is
    // snapped.
    MatchScript& call(const std::string& name, int downs, int rights, int defence_downs = 0, int defence_rights = 0);
    // The extra-point kick is called and kicked on the menus' screen; the
    // next kickoff is set up.
    MatchScript& extra_point(const std::string& name, Expect expect);
    // On a fourth down in reach of the goal: the field goal is called, the
    // defence answers with its block, the offence's human asks for the
    // snap while the play clock still runs, and the kick is over.
    MatchScript& field_goal(const std::string& name, Expect expect);
    // A kickoff: set up, in the air, and returned as `hold` says.
    MatchScript& kickoff(const std::string& name, Hold hold, Expect expect);
    // The live play until the ball is dead.
    MatchScript& play(const std::string& name, Hold hold, Expect expect);
    // Plays of a run out of bounds on every down, every kickoff returned
    // out of bounds, until the period `period` (0 the first) is over.
    MatchScript& until_period_ends(const std::string& name, int32_t period);
    // Plays until the game comes to `reached`: each play called from the
    // menus' first cells, its carrier running as a fresh `run` makes him.
    MatchScript& play_until(const std::string& name, std::function<bool(uint8_t*)> reached, std::function<Hold()> run);

    std::vector<Step> steps() const { return steps_; }

private:
    struct Book;
    std::function<std::string(uint8_t*)> settle() const;
    std::function<std::string(uint8_t*)> expect(Expect expect) const;

    std::vector<Step> steps_;
    std::shared_ptr<Book> book_;
};

// Whether the play menus are open.
bool menus_open(uint8_t* rdram);

// Expectations of a play, by what the play's rules must give.
std::string expect_all(std::initializer_list<std::string> differences);
std::string same_side_gains(const MatchState& before, const MatchState& after, int32_t yards_at_least);
std::string first_down_for(const MatchState& after, int32_t side);
std::string score_is(const MatchState& after, int32_t side_0, int32_t side_1);
std::string side_has_ball(const MatchState& after, int32_t side);
std::string clock_ran(const MatchState& before, const MatchState& after);
// A new series: first down, the line to gain 30 yards on (the goal at most).
std::string new_series_for(const MatchState& after, int32_t side);
// The side in possession scored a touchdown: six points, the try at the 90.
std::string touchdown_for(const MatchState& before, const MatchState& after);
std::string points_added(const MatchState& before, const MatchState& after, int32_t side, int32_t points);
// The next down from where the ball went dead, the line to gain kept.
std::string next_down(const MatchState& before, const MatchState& after);
// One more of a side's counts.
std::string counted(const int32_t (&before)[2], const int32_t (&after)[2], int32_t side, const std::string& what);

} // namespace match_test
