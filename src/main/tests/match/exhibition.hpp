// The scripted exhibition of the whole-game runs, play by play: the opening
// kickoff, the opening drives (a run for a touchdown, the extra point, a
// pass), the kicks of the first drive, a field goal, the periods run out
// and the final whistle, each with what the game's rules say the play must
// leave.
#pragma once

#include "match_script.hpp"

#include <vector>

namespace match_test {

// The opening kickoff from its set-up until the play is over.
std::vector<Step> kickoff();

// A kickoff returned out of bounds, a run for a touchdown and the extra
// point, the kickoff back, and a pass caught and carried out of bounds.
void opening_drives(MatchScript& script);
// The rest of the first drive: two short runs out of bounds, and on fourth
// down in its own half the side punts; the other side returns it and runs
// into the opponent's half.
void kicks(MatchScript& script);
// The series from the opponent's half: three short runs out of bounds, and
// on fourth down the field goal through the uprights and the kickoff by
// the side that kicked it.
void field_goal(MatchScript& script);
// Every down a run out of bounds and every kickoff returned out of bounds
// until a period runs out: the quarter breaks, halftime and the second
// half's kickoff, and the fourth quarter's end.
void rest_of_the_first_half(MatchScript& script);
void second_half(MatchScript& script);

// At the final whistle the match copies its words for the rest of the game.
std::vector<Step> final_whistle();

} // namespace match_test
