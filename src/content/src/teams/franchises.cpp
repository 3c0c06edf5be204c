/*
 * Holds the fixed list of franchises, each an id with one or more nicknames, and looks it up both
 * ways. franchise scans by id and is_franchise rests on it, while franchise_of_nickname goes from
 * a nickname back to the id. Comparisons are exact, so letter case counts.
 */
#include <content/franchises.hpp>

#include <algorithm>

namespace quarn {

// Two franchises kept an old nickname beside the new one; the old one stands
// first where the announcer's banks still call the team by it.
const std::vector<Franchise>& franchises() {
    // Built on the first call and never changed after, so the row pointers that franchise gives
    // out stay good while the program runs.
    static const std::vector<Franchise> table{
        {"ARI", {"Cardinals"}},
        {"ATL", {"Falcons"}},
        {"BAL", {"Ravens"}},
        {"BUF", {"Bills"}},
        {"CAR", {"Panthers"}},
        {"CHI", {"Bears"}},
        {"CIN", {"Bengals"}},
        {"CLE", {"Browns"}},
        {"DAL", {"Cowboys"}},
        {"DEN", {"Broncos"}},
        {"DET", {"Lions"}},
        {"GB", {"Packers"}},
        {"HOU", {"Texans"}},
        {"IND", {"Colts"}},
        {"JAX", {"Jaguars"}},
        {"KC", {"Chiefs"}},
        {"LV", {"Raiders"}},
        {"LAC", {"Chargers"}},
        {"LAR", {"Rams"}},
        {"MIA", {"Dolphins"}},
        {"MIN", {"Vikings"}},
        {"NE", {"Patriots"}},
        {"NO", {"Saints"}},
        {"NYG", {"Giants"}},
        {"NYJ", {"Jets"}},
        {"PHI", {"Eagles"}},
        {"PIT", {"Steelers"}},
        {"SF", {"49ers"}},
        {"SEA", {"Seahawks"}},
        {"TB", {"Buccaneers"}},
        {"TEN", {"Titans", "Oilers"}},
        {"WAS", {"Redskins", "Commanders"}},
    };
    return table;
}

const Franchise* franchise(std::string_view id) {
    const std::vector<Franchise>& table = franchises();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Franchise& row) { return row.id == id; });
    return found == table.end() ? nullptr : &*found;
}

bool is_franchise(std::string_view id) { return franchise(id) != nullptr; }

std::optional<std::string> franchise_of_nickname(std::string_view nickname) {
    for (const Franchise& row : franchises()) {
        // A row matches on any of its nicknames, not just the first: "Titans" and "Oilers" both
        // give "TEN".
        if (std::find(row.nicknames.begin(), row.nicknames.end(), nickname) != row.nicknames.end())
            return row.id;
    }
    return std::nullopt;
}

} // namespace quarn
