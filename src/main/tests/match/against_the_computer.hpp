// The holds of a match between the player's side and a side the computer
// runs: only side 0 has a human, on port 0.
#pragma once

#include "match_plays.hpp"

namespace match_test {

// While the computer's side holds the ball, the player's man runs at the
// carrier, round the carrier's team-mates, until he has him down; while
// the ball is loose he goes where it comes down, or to the ball where it
// lies. The rest of the time the controllers hold what `otherwise` says.
Hold against_the_computer(Hold otherwise);

} // namespace match_test
