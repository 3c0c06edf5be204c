/*
 * Answers two questions from a league and its results: the full lines of one division's teams in
 * order, and a conference's playoff seeds. Each call builds its own Table, which holds the games
 * and does the ranking and tiebreaking, so nothing is kept between calls. The code here only adds
 * up records for display and joins ranked groups into a seed list.
 */
#include "standings_table.hpp"

#include <algorithm>

namespace adv {

namespace {

void fill(int32_t& wins, int32_t& losses, int32_t& ties, const Record& record) {
    wins = record.wins;
    losses = record.losses;
    ties = record.ties;
}

// One pass over the team's games feeds several records at once, so a game can count overall, at
// home, in the division and in the conference. Home and away together always make up the overall
// record.
TeamLine line_of(const Table& table, int32_t team) {
    Record overall, home, away, division, conference;
    TeamLine line;
    line.team = team;
    for (const Played& game : table.games(team)) {
        overall.add(game);
        (game.home ? home : away).add(game);
        if (table.division_of(game.opponent) == table.division_of(team))
            division.add(game);
        if (table.conference_of(game.opponent) == table.conference_of(team))
            conference.add(game);
        line.points_for += game.points_for;
        line.points_against += game.points_against;
    }
    fill(line.wins, line.losses, line.ties, overall);
    fill(line.home_wins, line.home_losses, line.home_ties, home);
    fill(line.away_wins, line.away_losses, line.away_ties, away);
    fill(line.division_wins, line.division_losses, line.division_ties, division);
    fill(line.conference_wins, line.conference_losses, line.conference_ties, conference);
    return line;
}

} // namespace

std::vector<TeamLine> division_standings(const League& league, const Results& results, int division) {
    const Table table(league, results);
    std::vector<TeamLine> lines;
    for (int32_t team : table.division_order(division))
        lines.push_back(line_of(table, team));
    return lines;
}

// Division winners take the first seeds whatever their records; the wild
// cards follow from everyone else.
std::vector<int32_t> conference_seeds(const League& league, const Results& results, int conference, int n) {
    const Table table(league, results);
    Table::Group winners;
    Table::Group others;
    for (size_t d = 0; d < league.divisions.size() && d < league.conference.size(); ++d) {
        if (league.conference[d] != conference || league.divisions[d].empty())
            continue;
        // The reference stays valid while later divisions are ranked, because the table caches
        // rankings in a std::map, whose entries do not move.
        const Table::Group& ranking = table.division_order(static_cast<int>(d));
        winners.push_back(ranking.front());
        others.insert(others.end(), ranking.begin() + 1, ranking.end());
    }
    // With four divisions and n = 7, the four winners are ordered among themselves first, then the
    // best three of the others follow.
    std::vector<int32_t> seeds = table.order(winners, Mode::WildCard);
    if (seeds.size() < static_cast<size_t>(n)) {
        for (int32_t team : table.order(others, Mode::WildCard))
            seeds.push_back(team);
    }
    // Cuts surplus teams and fills empty places with -1, so the result has exactly n entries; a
    // negative n gives an empty list.
    seeds.resize(static_cast<size_t>(std::max(n, 0)), -1);
    return seeds;
}

} // namespace adv
