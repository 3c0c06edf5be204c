// After the final whistle: the screen that compares the two teams shows
// the score of every period, a button ends it and the match is over; the
// front end starts again in attract mode, whose loop shows the last match's
// result from the copy the match handed on, and a start press opens the
// game mode menu again.
#pragma once

#include "scenario.hpp"

#include <vector>

namespace match_test {

std::vector<Step> after_the_match();

} // namespace match_test
