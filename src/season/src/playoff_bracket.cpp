// The playoff bracket is worked out again from the seeds and the scores each
// time it is asked for; nothing of it is stored.
#include <season/standings.hpp>

#include <algorithm>

namespace adv {

namespace {

constexpr int seeds_per_conference = 7;

// A team's place among its conference's seeds, 0 for seed 1; a team outside
// them ranks last.
int position(const Seeds& seeds, int conference, int32_t team) {
    const auto& list = seeds[static_cast<size_t>(conference)];
    const auto found = std::find(list.begin(), list.end(), team);
    return team >= 0 && found != list.end() ? static_cast<int>(found - list.begin()) : seeds_per_conference;
}

// Recovers the winners of one conference from the week's pairings and scores. It asks
// playoff_games for the pairings, which in turn calls back here for the round before, and the
// recursion ends at the wild card round, which needs the seeds alone. Scores belong to games by
// index, so the order in which the rounds push their games decides whose score is whose.
std::vector<int32_t> round_winners(const Seeds& seeds, const Results& results, int week, int conference) {
    std::vector<int32_t> winners;
    const std::vector<Game> games = playoff_games(seeds, results, week);
    for (size_t g = 0; g < games.size() && g < week_slots; ++g) {
        const Score& score = results.weeks[static_cast<size_t>(week)][g];
        if (!score.played())
            continue;
        const Game& game = games[g];
        // The games of a week hold both conferences, so a game counts for this one when either
        // team is among its seeds.
        if (position(seeds, conference, game.away) < seeds_per_conference ||
            position(seeds, conference, game.home) < seeds_per_conference)
            winners.push_back(winner(game, score));
    }
    return winners;
}

// Each pair puts the better seed second. Seed 1, list[0], is in no pair and joins in the
// divisional round.
void wild_card_round(const Seeds& seeds, std::vector<Game>& games) {
    for (const auto& list : seeds) {
        games.push_back({list[6], list[1]});
        games.push_back({list[5], list[2]});
        games.push_back({list[4], list[3]});
    }
}

// Reseeding: seed 1 meets the lowest seed left.
void divisional_round(const Seeds& seeds, const Results& results, std::vector<Game>& games) {
    for (int c = 0; c < 2; ++c) {
        std::vector<int32_t> winners = round_winners(seeds, results, wild_card_week, c);
        // Until all three wild card games of a conference are played its pairings are open, so it
        // adds no games.
        if (winners.size() != 3)
            continue;
        std::stable_sort(winners.begin(), winners.end(),
                         [&](int32_t a, int32_t b) { return position(seeds, c, a) < position(seeds, c, b); });
        // If seeds 2, 6 and 4 won, the sorted order is 2, 4, 6: seed 6 meets seed 1 and seed 4
        // meets seed 2.
        games.push_back({winners[2], seeds[static_cast<size_t>(c)][0]});
        games.push_back({winners[1], winners[0]});
    }
}

void conference_round(const Seeds& seeds, const Results& results, std::vector<Game>& games) {
    for (int c = 0; c < 2; ++c) {
        const std::vector<int32_t> winners = round_winners(seeds, results, wild_card_week + 1, c);
        if (winners.size() != 2)
            continue;
        if (position(seeds, c, winners[0]) < position(seeds, c, winners[1]))
            games.push_back({winners[1], winners[0]});
        else
            games.push_back({winners[0], winners[1]});
    }
}

// The week before gives one winner for each conference. Both must be known, and conference 0's
// comes first in the pair.
void championship(const Seeds& seeds, const Results& results, std::vector<Game>& games) {
    const std::vector<int32_t> first = round_winners(seeds, results, wild_card_week + 2, 0);
    const std::vector<int32_t> second = round_winners(seeds, results, wild_card_week + 2, 1);
    if (first.size() == 1 && second.size() == 1)
        games.push_back({first.front(), second.front()});
}

} // namespace

// A level score goes to the away team. An unplayed score would too, so round_winners checks
// played() before it calls this.
int32_t winner(const Game& game, const Score& score) { return score.home > score.away ? game.home : game.away; }

// Gives the games known so far: none for a week outside the playoffs, and possibly one
// conference's alone while the other is still playing.
std::vector<Game> playoff_games(const Seeds& seeds, const Results& results, int week) {
    std::vector<Game> games;
    switch (week) {
    case wild_card_week:
        wild_card_round(seeds, games);
        break;
    case wild_card_week + 1:
        divisional_round(seeds, results, games);
        break;
    case wild_card_week + 2:
        conference_round(seeds, results, games);
        break;
    case championship_week:
        championship(seeds, results, games);
        break;
    default:
        break;
    }
    return games;
}

} // namespace adv
