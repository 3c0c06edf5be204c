// The rest of the program as the season's slot hooks see it in the test.
#pragma once

#include <string>
#include <vector>

namespace season_slots_test {

struct World {
    std::vector<std::string> franchises;
    std::vector<std::string> notices;
    unsigned long long seed = 0; // the running season's
};
World& world();

} // namespace season_slots_test
