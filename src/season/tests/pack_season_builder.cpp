/*
 * Makes a round-robin season of 32 numbered franchises, plus a slot order that runs against their
 * numbers. Tests can work out a slot from an id by arithmetic, with no lookup table.
 */
#include "pack_season_builder.hpp"

#include <cstdio>

namespace season_test {

std::string franchise(int number) {
    char id[8];
    std::snprintf(id, sizeof id, "T%02d", number);
    return id;
}

// The circle method: team 0 stays, the others turn one place a round.
quarn::SeasonData pack_season_of(int weeks) {
    quarn::SeasonData season;
    season.year = 2026;
    const char* names[] = {"AFC East", "AFC North", "AFC South", "AFC West",
                           "NFC East", "NFC North", "NFC South", "NFC West"};
    for (int d = 0; d < 8; ++d) {
        season.division_names[static_cast<size_t>(d)] = names[d];
        for (int p = 0; p < 4; ++p)
            season.division_teams[static_cast<size_t>(d)][static_cast<size_t>(p)] = franchise(4 * d + p);
    }
    for (int round = 0; round < weeks; ++round) {
        // Round 0 pairs 0 with 31 and 1 with 30; round 1 starts 0, 2, 3 and ends in 1, so 0 meets
        // 1 and 2 meets 31. Pairings repeat after 31 rounds.
        std::vector<int> order{0};
        for (int k = 0; k < 31; ++k)
            order.push_back(1 + (k + round) % 31);
        auto& week = season.schedule.emplace_back();
        for (int i = 0; i < 16; ++i) {
            const int first = order[static_cast<size_t>(i)];
            const int second = order[static_cast<size_t>(31 - i)];
            // Without the swap, team 0 would be listed first in every round.
            if ((round + i) % 2 == 0)
                week.emplace_back(franchise(first), franchise(second));
            else
                week.emplace_back(franchise(second), franchise(first));
        }
    }
    return season;
}

// As 31 is odd, no franchise sits in the slot of its own number, so mixing up the two shows.
std::vector<std::string> reversed_slots() {
    std::vector<std::string> slots;
    for (int s = 0; s < 32; ++s)
        slots.push_back(franchise(31 - s));
    return slots;
}

// "T05" gives 31 - 5 = 26, the place where reversed_slots puts it.
int slot_of(const std::string& id) { return 31 - std::stoi(id.substr(1)); }

} // namespace season_test
