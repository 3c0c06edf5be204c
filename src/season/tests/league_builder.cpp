/*
 * Turns hand-written divisions and results into a league with its scores. wins and join put
 * together the game list, and make_league deals it out in list order, storing a game's teams and
 * its score under the same week and slot, which is how the two are matched.
 */
#include "league_builder.hpp"

#include <algorithm>

namespace season_test {

SmallLeague make_league(const std::vector<std::vector<int32_t>>& divisions, const std::vector<int32_t>& conference,
                        const std::vector<Result>& games, uint64_t seed) {
    SmallLeague made;
    adv::League& league = made.league;
    league.divisions = divisions;
    league.conference = conference;
    league.seed = seed;
    for (size_t d = 0; d < divisions.size(); ++d) {
        for (int32_t team : divisions[d]) {
            league.division[static_cast<size_t>(team)] = static_cast<int32_t>(d);
            // The highest team number plus one, whatever the listing order: {{0, 1}, {2}} gives 3.
            league.count = std::max(league.count, team + 1);
        }
    }
    for (size_t i = 0; i < games.size(); ++i) {
        // A week fills up before the next one opens: game number week_slots is the first of week
        // 1.
        const size_t week = i / adv::week_slots;
        if (league.weeks.size() <= week)
            league.weeks.emplace_back();
        league.weeks[week].push_back({games[i].away, games[i].home});
        made.results.weeks[week][i % adv::week_slots] = {games[i].away_points, games[i].home_points};
    }
    return made;
}

std::vector<Result> wins(int32_t winner, int32_t loser, int n) {
    return std::vector<Result>(static_cast<size_t>(n), Result{loser, winner, 10, 20});
}

// Order is kept, because a result's place in the list decides its week and slot.
std::vector<Result> join(std::initializer_list<std::vector<Result>> parts) {
    std::vector<Result> all;
    for (const std::vector<Result>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace season_test
