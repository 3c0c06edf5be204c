// A pack season for the tests: franchises "T00"-"T31", four to a division in
// order (divisions 0-3 the first conference), each week a full round in
// which every team plays once.
#pragma once

#include <content/season_data.hpp>

#include <string>
#include <vector>

namespace season_test {

quarn::SeasonData pack_season_of(int weeks);
std::string franchise(int number);
// The franchises in team-slot order: slot s holds "T(31 - s)".
std::vector<std::string> reversed_slots();
int slot_of(const std::string& id);

} // namespace season_test
