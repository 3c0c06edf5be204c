// Team select's A-Z order on the cartridge: by city, then select name,
// both lower-cased, equal pairs in table order.
#include "export_teams.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarn::teamdata::Team;

// Copies the letters with no length check and adds no terminator, so a text must fit its field; a
// 32-letter city fills its field to the last byte.
Team team(const std::string& city, const std::string& select) {
    Team t;
    std::copy(city.begin(), city.end(), t.city.begin());
    std::copy(select.begin(), select.end(), t.select.begin());
    return t;
}

// Each expected list holds table indexes in sorted order: {1, 2, 0} puts Buffalo, index 1, first
// and Miami, index 0, last. The byte 0xC9 has to compare as unsigned 201, above 'z' at 122; as a
// signed char it would be -55 and come before Zurich.
TEST(TeamSelectOrder, SortsByCityThenNameIgnoringCaseAndKeepsTiesInTableOrder) {
    const struct {
        const char* what;
        std::vector<Team> teams;
        std::vector<uint8_t> order;
    } cases[] = {
        {"cities", {team("Miami", "DOLPHINS"), team("Buffalo", "BILLS"), team("Houston", "TEXANS")}, {1, 2, 0}},
        {"one city, two names",
         {team("New York", "JETS"), team("New York", "GIANTS"), team("Arizona", "CARDINALS")},
         {2, 1, 0}},
        {"case ignored in the city", {team("denver", "B"), team("Dallas", "A"), team("DETROIT", "C")}, {1, 0, 2}},
        {"case ignored in the name", {team("X", "beta"), team("X", "ALPHA")}, {1, 0}},
        {"equal pairs keep table order", {team("Same", "Name"), team("SAME", "NAME"), team("same", "name")}, {0, 1, 2}},
        {"a shorter city first", {team("Kansas City", "A"), team("Kansas", "Z")}, {1, 0}},
        {"a city of 32 letters is whole",
         {team(std::string(31, 'a') + "z", "B"), team(std::string(31, 'a') + "b", "A")},
         {1, 0}},
        {"a byte above ASCII after the letters", {team("\xC9le", "A"), team("Zurich", "A")}, {1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quarn::cart::team_select_order(c.teams), c.order) << c.what;
}

} // namespace
