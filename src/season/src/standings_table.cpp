/*
 * Turns a league's results into a list of games per team and ranks teams from it by win
 * percentage, then by tiebreak steps. The constructor fills the lists once, and every record,
 * opponent set and ranking is computed from them on demand. order takes the teams level at the top
 * and hands them to pick, which runs the steps until one team is left. Wild-card ties first
 * consult the division rankings, which are cached because they are asked for repeatedly. The table
 * keeps a reference to the league, so the league must outlive it.
 */
#include "standings_table.hpp"

#include <algorithm>

namespace adv {

namespace {

bool known_team(int32_t team) { return team >= 0 && team < max_teams; }

// games and division_order return references, so their empty answers need objects that outlive the
// call.
const std::vector<Played> no_games;
const Table::Group no_teams;

} // namespace

void Record::add(const Played& game) {
    if (game.points_for > game.points_against)
        ++wins;
    else if (game.points_for < game.points_against)
        ++losses;
    else
        ++ties;
}

double Record::percentage() const {
    const int games = wins + losses + ties;
    if (games == 0)
        return 0.0;
    return (wins + 0.5 * ties) / games;
}

// Only the regular season counts, and only games whose both scores and both
// teams are known: an unknown team (-1) or an index past the table's teams
// would otherwise be counted against a team that never played.
Table::Table(const League& league, const Results& results) : league(league) {
    const size_t weeks = std::min<size_t>(league.weeks.size(), regular_weeks);
    for (size_t w = 0; w < weeks; ++w) {
        const std::vector<Game>& games = league.weeks[w];
        const size_t slots = std::min<size_t>(games.size(), week_slots);
        for (size_t g = 0; g < slots; ++g) {
            const Game& game = games[g];
            // Results are matched to games by position alone: the same week and slot in both.
            const Score& score = results.weeks[w][g];
            if (!score.played() || !known_team(game.away) || !known_team(game.home))
                continue;
            // Each game is stored twice, once from either side. If team 3 wins 20-17 at team 7,
            // team 3 gets {7, 20, 17, away} and team 7 gets {3, 17, 20, home}.
            played[static_cast<size_t>(game.away)].push_back({game.home, score.away, score.home, false});
            played[static_cast<size_t>(game.home)].push_back({game.away, score.home, score.away, true});
        }
    }
}

const std::vector<Played>& Table::games(int32_t team) const {
    return known_team(team) ? played[static_cast<size_t>(team)] : no_games;
}

int Table::division_of(int32_t team) const {
    return known_team(team) ? league.division[static_cast<size_t>(team)] : -1;
}

// An unknown team, or a division with no conference entry, gives -1.
int Table::conference_of(int32_t team) const {
    const int division = division_of(team);
    if (division < 0 || static_cast<size_t>(division) >= league.conference.size())
        return -1;
    return league.conference[static_cast<size_t>(division)];
}

std::set<int32_t> Table::opponents(int32_t team) const {
    std::set<int32_t> teams;
    for (const Played& game : games(team))
        teams.insert(game.opponent);
    return teams;
}

// Each placement restarts the procedure for the teams left, so a team that
// lost a tiebreak to one rival can still win the next place against others.
Table::Group Table::order(const Group& teams, Mode mode) const {
    Group remaining = teams;
    Group ranked;
    while (!remaining.empty()) {
        // Starts below every possible percentage, so that winless teams at 0.0 still set a best
        // value.
        double best = -1.0;
        for (int32_t team : remaining)
            best = std::max(best, record(team, [](int32_t) { return true; }).percentage());
        Group tied;
        for (int32_t team : remaining)
            if (same_value(record(team, [](int32_t) { return true; }).percentage(), best))
                tied.push_back(team);
        // pick returns a member of the tied group, so the find below always succeeds and each
        // round removes one team.
        const int32_t chosen = pick(tied, mode);
        ranked.push_back(chosen);
        remaining.erase(std::find(remaining.begin(), remaining.end(), chosen));
    }
    return ranked;
}

// Ranks a division on first request and keeps the answer for the table's life. The cache is
// written even though the method is const, so threads sharing one table would need a lock.
// Division mode never calls back into this method, which is what stops the recursion that starts
// from a wild-card tie.
const Table::Group& Table::division_order(int division) const {
    if (division < 0 || static_cast<size_t>(division) >= league.divisions.size())
        return no_teams;
    auto cached = division_cache.find(division);
    if (cached == division_cache.end())
        cached =
            division_cache.emplace(division, order(league.divisions[static_cast<size_t>(division)], Mode::Division))
                .first;
    return cached->second;
}

// Across divisions only a division's best-placed tied team takes part, so
// that a wild-card tie never reorders a division's own standings.
Table::Group Table::best_of_each_division(const Group& group) const {
    Group kept;
    for (int32_t team : group) {
        const Group& ranking = division_order(division_of(team));
        const auto place = std::find(ranking.begin(), ranking.end(), team);
        // A team drops out if a tied team of its own division stands ahead of it. If 4 and 5 share
        // a division that ranks 5 first, the group {4, 5, 9} becomes {5, 9}, with 9 from another
        // division.
        const bool beaten = std::any_of(group.begin(), group.end(), [&](int32_t other) {
            if (other == team || division_of(other) != division_of(team))
                return false;
            return std::find(ranking.begin(), place, other) != place;
        });
        if (!beaten)
            kept.push_back(team);
    }
    return kept;
}

// Settles a tie and returns the one team that takes the place. The group must not be empty.
int32_t Table::pick(Group group, Mode mode) const {
    if (group.size() == 1)
        return group.front();
    if (mode == Mode::WildCard) {
        group = best_of_each_division(group);
        if (group.size() == 1)
            return group.front();
    }
    for (Step step : steps(mode)) {
        // A step that does not apply returns nothing and is passed over, leaving the group as it
        // was.
        const std::optional<std::vector<double>> values = (this->*step)(group, mode);
        if (!values)
            continue;
        const double best = *std::max_element(values->begin(), values->end());
        Group leaders;
        for (size_t i = 0; i < group.size(); ++i)
            if (same_value((*values)[i], best))
                leaders.push_back(group[i]);
        if (leaders.size() == 1)
            return leaders.front();
        // When a step only narrows the group, the smaller group starts again from the first step,
        // so three teams cut to two get a fresh head-to-head. The group shrinks each time, so this
        // ends.
        if (leaders.size() < group.size())
            return pick(leaders, mode);
    }
    // Reached only when every step leaves the group level; the order the teams came in then
    // decides.
    return group.front();
}

// The order of each list is the order of the tiebreaks. Only the division list has the division
// record and net points in common games, and only the wild-card list has conference net points.
const std::vector<Table::Step>& Table::steps(Mode mode) {
    static const std::vector<Step> division = {
        &Table::head_to_head,           &Table::division_record,     &Table::common_games,
        &Table::conference_record,      &Table::strength_of_victory, &Table::strength_of_schedule,
        &Table::conference_points_rank, &Table::league_points_rank,  &Table::common_net_points,
        &Table::overall_net_points,     &Table::coin_toss,
    };
    static const std::vector<Step> wild_card = {
        &Table::head_to_head,        &Table::conference_record,     &Table::common_games,
        &Table::strength_of_victory, &Table::strength_of_schedule,  &Table::conference_points_rank,
        &Table::league_points_rank,  &Table::conference_net_points, &Table::overall_net_points,
        &Table::coin_toss,
    };
    return mode == Mode::Division ? division : wild_card;
}

Record Table::record(int32_t team, const std::function<bool(int32_t opponent)>& counted) const {
    Record result;
    for (const Played& game : games(team))
        if (counted(game.opponent))
            result.add(game);
    return result;
}

// Keeps the opponents that every member of the group has met. Starting from the first member's set
// is enough, since a common opponent must be in it.
std::set<int32_t> Table::common_opponents(const Group& group) const {
    std::set<int32_t> common = opponents(group.front());
    for (size_t i = 1; i < group.size(); ++i) {
        const std::set<int32_t> theirs = opponents(group[i]);
        std::erase_if(common, [&](int32_t team) { return !theirs.contains(team); });
    }
    for (int32_t member : group)
        common.erase(member);
    return common;
}

} // namespace adv
