// After the final whistle: the screen that compares the two teams shows
// the score of every period, a button ends it and the match is over; the
// front end starts again in attract mode, whose loop shows the last match's
// result from the copy the match handed on, and a start press opens the
// game mode menu again.
#pragma once

#include "console_view.hpp"
#include "scenario.hpp"

#include <string>
#include <vector>

namespace match_test {

std::vector<Step> after_the_match();

// Whether the screen that compares the two teams has printed its score
// table, and what its texts give otherwise than the running match's score
// (empty when they are the score's).
bool result_table_drawn(uint8_t* rdram);
std::string result_table_differs(uint8_t* rdram);
// The texts of the score table as printed.
std::vector<Text> result_table(uint8_t* rdram);

} // namespace match_test
